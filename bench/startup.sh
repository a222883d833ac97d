#!/bin/sh
# Start-up and memory of the program, which no in-process benchmark sees: the median wall time
# of a headless run to its first frame and of the whole of level 1-1 with its solution, and the
# peak resident memory of both (and of a windowed run, when a display is there).
#
#   bench/startup.sh [build-folder]     (default: build, a Release tree)
set -eu
build=${1:-build}
game="$build/kipporoll"
here=$(cd "$(dirname "$0")/.." && pwd)
runs=11
# The data folder in memory where there is one: the first save's flush to a busy disk would
# otherwise count as start-up.
data=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$data"' EXIT

# Median milliseconds of `runs` runs of the given arguments.
median_ms() {
    for i in $(seq $runs); do
        rm -rf "$data"/*
        start=$(date +%s%N)
        "$game" --data-dir "$data" "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(( (end - start) / 1000 ))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

# Peak resident set in MB of one run.
peak_mb() {
    rm -rf "$data"/*
    /usr/bin/time -v "$game" --data-dir "$data" "$@" 2>&1 >/dev/null |
        awk '/Maximum resident set size/ { printf "%.1f", $6 / 1024 }'
}

solution="$here/assets/levels/e1/l01.solution"
echo "headless, to the first frame:       $(median_ms --headless --until 0.016) ms"
echo "headless, level 1-1 with solution:  $(median_ms --headless --level 1-1 --script "$solution") ms (36.2 s of play)"
echo "peak RSS headless, 1-1 solution:    $(peak_mb --headless --level 1-1 --script "$solution") MB"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Sound on, through SDL's dummy device where the machine has none: the mixer and its music
    # run as they would with speakers. The whole run of one frame bounds the first frame's time.
    audio=${SDL_AUDIODRIVER:-dummy}
    echo "windowed, to the first frame, sound: $(SDL_AUDIODRIVER=$audio median_ms --until 0.016) ms"
    echo "the same, software renderer:        $(SDL_AUDIODRIVER=$audio SDL_RENDER_DRIVER=software median_ms --until 0.016) ms"
    echo "the same, OpenGL asked for by name: $(SDL_AUDIODRIVER=$audio SDL_RENDER_DRIVER=opengl median_ms --until 0.016) ms"
    # With sound too: its music tracks are a good part of a windowed game's memory.
    echo "peak RSS windowed, 1-1 for 5 s:     $(SDL_AUDIODRIVER=$audio peak_mb --level 1-1 --until 5) MB"
    echo "peak RSS windowed, software, 5 s:   $(SDL_AUDIODRIVER=$audio SDL_RENDER_DRIVER=software peak_mb --level 1-1 --until 5) MB"
    echo "peak RSS windowed, OpenGL, 5 s:     $(SDL_AUDIODRIVER=$audio SDL_RENDER_DRIVER=opengl peak_mb --level 1-1 --until 5) MB"
    echo "peak RSS windowed, muted, 5 s:      $(peak_mb --mute --level 1-1 --until 5) MB"
fi
