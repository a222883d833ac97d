#!/usr/bin/env bash
# Builds the game (Release) and runs it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
if [ ! -f build/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIPPO_TESTS=OFF -DKIPPO_BENCH=ON >/dev/null
fi
ninja -C build kipporoll >/dev/null
exec build/kipporoll "$@"
