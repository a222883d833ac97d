#!/usr/bin/env bash
# Screenshots of level 1-1's screens, for looking at them by eye:
#   tests/screenshots/level_screenshots.sh [BUILD_DIR]
# play, level complete, pause, level failed (the revive offer, then the restart panel). They land in
# BUILD_DIR/screenshots/level/1280x720 and .../2400x1080, drawn offscreen by headless runs. The
# level is played by its solution; when each screen comes is read from the runs' traces. (The
# "Rate us" prompt, which the third goal in a row brings, is photographed by the RatePrompt tests.)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
program="$build/kipporoll"
solution="$(cd "$(dirname "$0")/../.." && pwd)/assets/levels/e1/l01.solution"
out="$build/screenshots/level"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# The solution's presses shifted by $1 seconds (its quit left out).
shifted() {
    awk -v at="$1" '$1 ~ /^[0-9.]+$/ && $2 != "quit" { printf "%.4f %s %s\n", $1 + at, $2, $3 }' "$solution"
}
# The times at which the trace $1 saw the event $2 raised, one a line.
seen() {
    grep '"kind":"event"' "$1" | grep "\"name\":\"$2\"" | sed 's/.*"t":\([0-9.]*\).*/\1/'
}
plus() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a + b }'
}
# Plays the script $1 (sorted by time first) from a fresh save, tracing into $2.
play() {
    sort -s -n -k1,1 -o "$1" "$1"
    rm -rf "$work/data"
    KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data" --level 1-1 --script "$1" \
        --trace "$2" --until "$3" --log "$work/run.log" > /dev/null
    if grep -q "\[error\]" "$work/run.log"; then grep "\[error\]" "$work/run.log" >&2; exit 1; fi
}

# The stars have all popped in this long after "LevelComplete".
settle=3.4

run() {
    size=$1
    local d="$out/$size"
    work=$(mktemp -d)
    rm -rf "$d"
    mkdir -p "$d"

    # Played to the goal.
    local script="$work/complete.script" first goal
    shifted 0 > "$script"
    echo "11 screenshot $d/01-play.png" >> "$script"
    play "$script" "$work/t.jsonl" 60
    first=$(seen "$work/t.jsonl" LevelStart | head -1)
    goal=$(seen "$work/t.jsonl" LevelComplete | head -1)
    [ -n "$goal" ] || { echo "the solution did not reach the goal" >&2; exit 1; }
    echo "$(plus "$goal" $settle) screenshot $d/02-level-complete.png" >> "$script"
    play "$script" "$work/t.jsonl" "$(plus "$goal" 4)"

    # Paused on the way, then rolled on into the first pit.
    script="$work/fail.script"
    {
        echo "$(plus "$first" 0.1) press Hud/Right"
        echo "$(plus "$first" 2.5) tap Hud/Pause"
        echo "$(plus "$first" 3) screenshot $d/03-pause.png"
        echo "$(plus "$first" 3.1) tap Pause/Resume"
        echo "$(plus "$first" 3.5) press Hud/Right"
    } > "$script"
    play "$script" "$work/f.jsonl" 40
    local failed
    failed=$(seen "$work/f.jsonl" LevelFailed | head -1)
    [ -n "$failed" ] || { echo "the ball fell into no pit" >&2; exit 1; }
    {
        echo "$(plus "$failed" 2) screenshot $d/04-level-failed.png"
        echo "$(plus "$failed" 2.2) tap LevelFail/NoThanks"
        echo "$(plus "$failed" 3.2) screenshot $d/05-try-again.png"
    } >> "$script"
    play "$script" "$work/f.jsonl" "$(plus "$failed" 3.5)"
    rm -rf "$work"
    echo "$(ls "$d" | wc -l) screenshots in $d"
}

run 1280x720
run 2400x1080
