#!/bin/sh
# Photographs the level's screens (play, pause, the house interstitial, level complete with its three
# stars, level failed with the revive ring) by running the LevelScreens tests, which play level 1-1
# through the HUD, and the ads' own screens (consent, free gems and its video, settings, the
# no-connection panel) by running the AdScreens tests.
# The pictures go to BUILD_DIR/screenshots. Usage: tests/screenshots/take.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: take.sh BUILD_DIR}" && pwd)
"$build/tests/kippo_tests" --gtest_filter='LevelScreens.*:AdScreens.*'
ls "$build"/screenshots/*.png
