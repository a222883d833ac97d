#!/usr/bin/env bash
# Screenshots of level 1-1's screens, for looking at them by eye:
#   tests/screenshots/level_screenshots.sh [BUILD_DIR]
# play, pause, level failed (the revive offer, then the restart panel), level complete, and the
# "Rate us" popup that the third completion in a row brings. They land in
# BUILD_DIR/screenshots/level/1280x720 and .../2400x1080, drawn offscreen by headless runs.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
program="$build/kipporoll"
solution="$(dirname "$0")/../../assets/levels/e1/l01.solution"
out="$build/screenshots/level"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# The solution's presses shifted by $1 seconds (its quit left out).
shifted() {
    awk -v at="$1" '$1 ~ /^[0-9.]+$/ && $2 != "quit" { printf "%.4f %s %s\n", $1 + at, $2, $3 }' "$solution"
}

# The times of the level's starts in a trace.
starts() {
    grep '"name":"LevelStart"' "$1" | sed 's/.*"t":\([0-9.]*\).*/\1/'
}

run() {
    local size=$1
    local d="$out/$size" work
    work=$(mktemp -d)
    rm -rf "$d"
    mkdir -p "$d"

    # Played to the goal three times in a row: level complete, then the rate prompt.
    local first script="$work/complete.script"
    shifted 0 > "$script"
    echo "11 screenshot $d/01-play.png" >> "$script"
    echo "26.5 screenshot $d/02-level-complete.png" >> "$script"
    echo "27 tap LevelComplete/Replay" >> "$script"
    echo "40 quit" >> "$script"
    sort -s -n -k1,1 -o "$script" "$script"
    KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data1" --level 1-1 --script "$script" \
        --trace "$work/t.jsonl" > /dev/null
    first=$(starts "$work/t.jsonl" | head -1)
    for round in 2 3; do
        local again
        again=$(starts "$work/t.jsonl" | sed -n "${round}p")
        local end
        end=$(awk -v a="$again" -v f="$first" 'BEGIN { print a - f }')
        shifted "$end" >> "$script"
        grep -v quit "$script" > "$script.tmp" && mv "$script.tmp" "$script"
        if [ "$round" = 2 ]; then
            echo "$(awk -v e="$end" 'BEGIN { print e + 27 }') tap LevelComplete/Replay" >> "$script"
        else
            echo "$(awk -v e="$end" 'BEGIN { print e + 26.5 }') screenshot $d/03-rate-popup.png" >> "$script"
        fi
        echo "$(awk -v e="$end" 'BEGIN { print e + 40 }') quit" >> "$script"
        rm -rf "$work/data1"
        sort -s -n -k1,1 -o "$script" "$script"
        KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data1" --level 1-1 --script "$script" \
            --trace "$work/t.jsonl" > /dev/null
    done

    # Paused on the way, then rolled into the first pit.
    cat > "$work/fail.script" <<SCRIPT
5.2 press Hud/Right
7.5 tap Hud/Pause
8.0 screenshot $d/04-pause.png
8.1 tap Pause/Resume
8.5 press Hud/Right
SCRIPT
    KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data2" --level 1-1 --script "$work/fail.script" \
        --until 40 --trace "$work/f.jsonl" > /dev/null
    local failed
    failed=$(grep '"name":"LevelFailed"' "$work/f.jsonl" | head -1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
    [ -n "$failed" ] || { echo "the ball fell into no pit" >&2; exit 1; }
    {
        echo "$(awk -v t="$failed" 'BEGIN { print t + 2 }') screenshot $d/05-level-failed.png"
        echo "$(awk -v t="$failed" 'BEGIN { print t + 2.2 }') tap LevelFail/NoThanks"
        echo "$(awk -v t="$failed" 'BEGIN { print t + 3.2 }') screenshot $d/06-try-again.png"
        echo "$(awk -v t="$failed" 'BEGIN { print t + 3.5 }') quit"
    } >> "$work/fail.script"
    rm -rf "$work/data2"
    sort -s -n -k1,1 -o "$work/fail.script" "$work/fail.script"
    KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data2" --level 1-1 --script "$work/fail.script" \
        > /dev/null
    rm -rf "$work"
    echo "$(ls "$d" | wc -l) screenshots in $d"
}

run 1280x720
run 2400x1080
