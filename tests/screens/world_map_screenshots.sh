#!/usr/bin/env bash
# Screenshots of the title and every world-map screen, for looking at the menus by eye:
#   tests/screens/world_map_screenshots.sh [BUILD_DIR]
# They land in BUILD_DIR/screenshots/world-map/1280x720 and .../2400x1080 (a wide phone), both
# drawn offscreen by headless runs.
# The game starts from a prepared save: two levels done with stars, coins for one ball, and
# a daily gift waiting.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
program="$build/kipporoll"
out="$build/screenshots/world-map"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

key=${KIPPO_PREFS_KEY:-$(sed -n 's/^KIPPO_PREFS_KEY:STRING=//p' "$build/CMakeCache.txt")}
[ ${#key} -eq 16 ] || { echo "cannot find the save file's key in $build/CMakeCache.txt" >&2; exit 1; }
keyhex=$(printf '%s' "$key" | od -An -tx1 | tr -d ' \n')

# The save: "key : value : type" entries joined by " ; ", encrypted as the game writes it.
make_save() {
    local entries=("Coins : 8800 : System.Int32" "Gems : 35 : System.Int32"
        "LastGiftingTime : 1/1/2020 12\\:00\\:00 PM : System.String" "clearedLevels0 : 2 : System.Int32"
        "clearedLevels1 : 3 : System.Int32" "IntroTutorial : False : System.Boolean")
    local stars=(3 2 3 1 3 2 3)
    for i in "${!stars[@]}"; do entries+=("StarEarned$i : ${stars[$i]} : System.Int32"); done
    entries+=("StarEarned20 : 3 : System.Int32" "StarEarned21 : 1 : System.Int32")
    local text
    text=$(printf '%s ; ' "${entries[@]}")
    mkdir -p "$1"
    printf '%s' "${text% ; }" | openssl enc -aes-128-cbc -K "$keyhex" -iv "$keyhex" -a -A > "$1/a.bin"
    echo >> "$1/a.bin"
}

write_script() {
    local d=$1
    cat <<SCRIPT
1.5 screenshot $d/01-title.png
4.4 screenshot $d/02-gift-popup.png
4.5 tap Gift/Claim
5.0 screenshot $d/03-gift-opening.png
6.0 screenshot $d/04-gift-claimed.png
6.1 tap Gift/Okay
7.5 screenshot $d/05-main-menu.png
7.6 tap MainMenu/Play
10.0 screenshot $d/06-episode-derezidude.png
10.1 tap Episodes/Next
12.5 screenshot $d/07-episode-desert.png
12.6 tap Episodes/Next
15.0 screenshot $d/08-episode-forest.png
15.1 tap Episodes/Next
16.0 tap Episodes/DerezIdude
18.0 screenshot $d/09-level-page.png
18.1 tap Levels/Level3
18.5 screenshot $d/10-level-locked.png
18.6 tap LevelLocked/Okay
18.8 tap Levels/Back
19.2 tap Episodes/Back
19.6 tap MainMenu/Balls
20.5 tap Balls/CardFlash
21.0 screenshot $d/11-roster.png
21.1 tap Balls/Store
22.5 screenshot $d/12-store-coins.png
22.6 tap Store/Balls
22.8 tap Store/NextBall
23.0 tap Store/NextBall
25.0 screenshot $d/13-store-ball.png
25.1 tap Store/Back
25.5 tap Balls/Back
26.0 tap MainMenu/Settings
26.5 screenshot $d/14-settings.png
26.6 tap Settings/Options
27.1 screenshot $d/15-options.png
27.2 tap Options/Controls
27.7 screenshot $d/16-controls.png
27.8 tap Controls/JumpKeys
28.0 screenshot $d/17-controls-waiting.png
28.1 tap Controls/Back
28.5 tap Options/Back
28.9 tap Settings/Back
29.3 tap MainMenu/Balls
29.8 tap Balls/FreeGems
30.3 screenshot $d/18-free-gems.png
30.8 quit
SCRIPT
}

run() {
    local size=$1
    local d="$out/$size" work
    work=$(mktemp -d)
    rm -rf "$d"
    mkdir -p "$d"
    make_save "$work/data"
    write_script "$d" > "$work/shots.script"
    KIPPO_SCREEN_SIZE=$size "$program" --headless --data-dir "$work/data" --script "$work/shots.script" \
        --log "$work/run.log" 2> "$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
    grep -q "had no effect" "$work/run.log" && { grep "had no effect" "$work/run.log" >&2; exit 1; }
    rm -rf "$work"
    echo "$(ls "$d" | wc -l) screenshots in $d"
}

run 1280x720
run 2400x1080
