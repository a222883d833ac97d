#!/bin/sh
# Photographs the game's screens to look at them by eye, all into BUILD_DIR/screenshots:
# the LevelScreens and RatePrompt tests (level 1-1 played through the HUD: play, pause, the house
# interstitial, level complete, level failed at 1280x720, the rate prompt at both sizes), the
# AdScreens tests (consent, free gems and its video, settings, the no-connection panel), then the
# level's screens and every world-map screen at 1280x720 and 2400x1080 (level/ and world-map/, by
# screen size).
# Usage: tests/screenshots/take.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: take.sh BUILD_DIR}" && pwd)
here=$(dirname "$0")
"$build/tests/kippo_tests" --gtest_filter='LevelScreens.*:Screens/RatePrompt.*:AdScreens.*'
"$here/level_screenshots.sh" "$build" | grep -v '^\[info\]'
"$here/../screens/world_map_screenshots.sh" "$build"
ls "$build"/screenshots/*.png
