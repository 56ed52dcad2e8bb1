#!/usr/bin/env bash
# Times the batch extractor and takes its peak memory on two inputs made to hurt it:
#   one_address.txt  256 MiB of one address, a@bc.de, on every line;
#   colliding.txt    65,536 distinct addresses that share one hash under an unkeyed hash.
#
# usage: bench/hostile_inputs.sh [--runs N] [EXTRACTOR]...
#
# Each EXTRACTOR (default: build/release/cli/tavro-extract) runs N times (default 3) on each
# input, the extractors taking turns, as the machine may be shared and noisy. Prints the
# wall-clock seconds and the peak resident set (VmHWM, from /usr/bin/time -v) of every run.
# The inputs are made in DIR (TAVRO_HOSTILE_DIR, default bench/corpus/) with the
# make_colliding_addresses program of TAVRO_BUILD_DIR (default build/release).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
readonly build_dir=${TAVRO_BUILD_DIR:-$repo/build/release}
readonly out_dir=${TAVRO_HOSTILE_DIR:-$repo/bench/corpus}
readonly ONE_ADDRESS_SIZE=$((256 * 1024 * 1024))
readonly COLLIDING_BLOCKS=16

runs=3
if [[ ${1:-} == --runs ]]; then
    runs=$2
    shift 2
fi
readonly runs
extractors=("$@")
if ((${#extractors[@]} == 0)); then
    extractors=("$build_dir/cli/tavro-extract")
fi

make_inputs() {
    mkdir -p -- "$out_dir"
    local one=$out_dir/one_address.txt
    if [[ ! -f $one || $(stat -c %s "$one") -ne $ONE_ADDRESS_SIZE ]]; then
        head -c "$ONE_ADDRESS_SIZE" < <(yes a@bc.de) >"$one.tmp"
        mv -- "$one.tmp" "$one"
    fi
    local colliding=$out_dir/colliding.txt
    if [[ ! -f $colliding ]]; then
        "$build_dir/bench/make_colliding_addresses" "$colliding.tmp" "$COLLIDING_BLOCKS"
        mv -- "$colliding.tmp" "$colliding"
    fi
}

# run_once EXTRACTOR INPUT: prints "seconds peak-KiB lines-printed".
run_once() {
    local extractor=$1 input=$2 report
    report=$(mktemp)
    local lines
    lines=$(/usr/bin/time -v -o "$report" "$extractor" "$input" | wc -l)
    awk -F': ' -v lines="$lines" '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = t[n] + (n > 1 ? 60 * t[n - 1] : 0) }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%8.3f s %10d KiB %8d lines\n", s, rss, lines }' "$report"
    rm -f -- "$report"
}

main() {
    if [[ ! -x /usr/bin/time ]]; then
        echo "hostile_inputs: /usr/bin/time is required (apt-get install time)" >&2
        exit 1
    fi
    make_inputs
    local input run extractor
    for input in one_address colliding; do
        echo "$input.txt ($(stat -c %s "$out_dir/$input.txt") bytes)"
        for ((run = 1; run <= runs; run++)); do
            for extractor in "${extractors[@]}"; do
                printf '  %-50s run %d: %s\n' "$extractor" "$run" \
                    "$(run_once "$extractor" "$out_dir/$input.txt")"
            done
        done
    done
}

main
