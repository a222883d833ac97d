#!/usr/bin/env bash
# Builds everything and runs every test: the suites under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-test/), the program and benchmarks in Release (build/).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DKIPPO_SANITIZE=ON -DKIPPO_BENCH=OFF >/dev/null
ninja -C build-test

CC=clang CXX=clang++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIPPO_TESTS=OFF -DKIPPO_BENCH=ON >/dev/null
ninja -C build

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"
