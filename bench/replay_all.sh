#!/bin/sh
# Wall time of replaying every shipped level's solution headless, one after the other, as a
# player's whole game would be replayed: each map `assets/levels/e<E>/l<NN>.tmj` with its
# `l<NN>.solution`, from a fresh data folder each. Prints each level's time, the total, and the
# total scaled to sixty levels at the same mean.
#
#   bench/replay_all.sh [build-folder]     (default: build, a Release tree)
set -eu
build=${1:-build}
game="$build/kipporoll"
here=$(cd "$(dirname "$0")/.." && pwd)
data=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$data"' EXIT

count=0
total_us=0
for solution in "$here"/assets/levels/e[0-9]*/l[0-9]*.solution; do
    episode=$(basename "$(dirname "$solution")" | sed 's/^e//')
    number=$(basename "$solution" .solution | sed 's/^l0*//')
    rm -rf "$data"/*
    start=$(date +%s%N)
    if ! "$game" --headless --data-dir "$data" --level "$episode-$number" --script "$solution" --until 240 \
        >/dev/null 2>&1; then
        echo "$episode-$number: the replay failed" >&2
        exit 1
    fi
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    awk -v l="$episode-$number" -v us="$us" 'BEGIN { printf "%-6s %8.1f ms\n", l, us / 1000 }'
    count=$((count + 1))
    total_us=$((total_us + us))
done
[ "$count" -gt 0 ] || { echo "no solutions found" >&2; exit 1; }
awk -v n="$count" -v us="$total_us" \
    'BEGIN { printf "%d solutions: %.2f s wall; at that mean, sixty would take %.2f s\n", n, us / 1e6, us * 60 / n / 1e6 }'
