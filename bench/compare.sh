#!/usr/bin/env bash
# Times tavro-extract against ripgrep, GNU grep, a de-duplicating ripgrep pipeline and the
# memchr floor on the two benchmark corpora, and prints one table.
#
# usage: bench/compare.sh [--no-build] [CORPUS_DIR]
#
# Every command's standard output goes through a pipe that hyperfine drains (--output=pipe):
# GNU grep stops at the first match when its output is /dev/null, which would time nothing.
# The extractor is timed writing to /dev/null as well, as a second row.
set -euo pipefail

readonly PATTERN='[A-Za-z0-9][A-Za-z0-9._-]*@[A-Za-z0-9][A-Za-z0-9_-]+(\.[A-Za-z]{2,}){1,3}'
# shellcheck disable=SC2016 # an awk program, for awk to expand
readonly DEDUP_AWK='!seen[tolower($0)]++'
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
readonly build_dir=$repo/build/release

build=true
if [[ ${1:-} == --no-build ]]; then
    build=false
    shift
fi
readonly build
readonly corpus_dir=${1:-$repo/bench/corpus}

work=$(mktemp -d)
readonly work
trap 'rm -rf -- "$work"' EXIT
readonly rows=$work/rows.tsv

# Quotes a word for the shell that hyperfine runs the commands with.
quote() {
    printf "'%s'" "${1//\'/\'\\\'\'}"
}

need() {
    if ! command -v "$1" >/dev/null; then
        echo "compare: $1 is required" >&2
        exit 1
    fi
}

prepare() {
    need hyperfine
    need rg
    need jq
    if [[ ! -x /usr/bin/time ]]; then
        apt-get install -y time
    fi
    if $build; then
        (cd "$repo" && cmake --preset release >/dev/null &&
            cmake --build --preset release --target tavro-extract memchr_count make_synthetic_corpus) >&2
    fi
    "$repo/bench/make_corpora.sh" "$corpus_dir" >&2
}

# time_tool CORPUS TOOL WARMUP RUNS COMMAND: appends "corpus tool mean stddev runs bytes" to
# the rows.
time_tool() {
    local corpus=$1 tool=$2 warmup=$3 runs=$4 command=$5
    local json bytes
    json=$(mktemp "$work/hyperfine.XXXXXX")
    bytes=$(stat -c %s "$corpus_dir/$corpus.txt")
    echo "timing $tool on $corpus ($runs runs)" >&2
    hyperfine --style none --output=pipe --warmup "$warmup" --runs "$runs" \
        --export-json "$json" -- "$command" >/dev/null
    jq -r --arg corpus "$corpus" --arg tool "$tool" --argjson runs "$runs" --argjson bytes "$bytes" \
        '.results[0] | [$corpus, $tool, .mean, .stddev, $runs, $bytes] | @tsv' "$json" >>"$rows"
}

# The tools on one corpus. The first command, the cheapest, also brings the file into the page
# cache, so grep, the slowest by far, is timed without a warm-up run of its own.
time_corpus() {
    local corpus=$1 file bin=$build_dir
    file=$(quote "$corpus_dir/$corpus.txt")
    local pattern
    pattern=$(quote "$PATTERN")
    time_tool "$corpus" memchr_count 1 5 "$bin/bench/memchr_count $file"
    time_tool "$corpus" tavro-extract 1 5 "$bin/cli/tavro-extract $file"
    time_tool "$corpus" "tavro-extract >/dev/null" 1 5 "$bin/cli/tavro-extract $file >/dev/null"
    time_tool "$corpus" "rg -o" 1 5 "rg -o -e $pattern $file"
    time_tool "$corpus" "rg -o | awk dedup" 1 3 "rg -o -e $pattern $file | awk $(quote "$DEDUP_AWK")"
    time_tool "$corpus" "grep -oE" 0 3 "LC_ALL=C grep -oE $pattern $file"
}

# Peak RSS and output counts, from one more run of each tool; grep must find about what rg finds.
check_corpus() {
    local corpus=$1 file=$corpus_dir/$1.txt
    local at_signs rg_count grep_count awk_unique tavro_unique rss
    at_signs=$("$build_dir/bench/memchr_count" "$file")
    rg_count=$(rg -o -e "$PATTERN" "$file" | wc -l)
    grep_count=$(grep -oE "$PATTERN" "$file" | wc -l)
    awk_unique=$(rg -o -e "$PATTERN" "$file" | awk "$DEDUP_AWK" | wc -l)
    tavro_unique=$(/usr/bin/time -v -o "$work/time.txt" "$build_dir/cli/tavro-extract" "$file" |
        wc -l)
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
    local verdict=ok
    if ((grep_count * 100 < rg_count * 99 || grep_count * 100 > rg_count * 101)); then
        verdict="MISMATCH (more than 1% apart)"
    fi
    printf '%s: %s at signs; rg -o %s matches, grep -oE %s (%s); rg -o | awk dedup %s unique;' \
        "$corpus" "$at_signs" "$rg_count" "$grep_count" "$verdict" "$awk_unique"
    printf ' tavro-extract %s unique, peak RSS %s KiB (%s MiB)\n' \
        "$tavro_unique" "$rss" "$((rss / 1024))"
}

print_table() {
    awk -F'\t' '
        $2 == "memchr_count" { floor[$1] = $3 }
        { row[NR] = $0 }
        END {
            printf "%-10s %-26s %10s %9s %5s %10s %9s\n", "corpus", "tool", "mean s", "stddev s",
                   "runs", "MiB/s", "x memchr"
            for (i = 1; i <= NR; i++) {
                split(row[i], f, "\t")
                printf "%-10s %-26s %10.4f %9.4f %5d %10.1f %9.1f\n", f[1], f[2], f[3], f[4],
                       f[5], f[6] / 1048576 / f[3], f[3] / floor[f[1]]
            }
        }' "$rows"
}

main() {
    prepare
    local corpus
    for corpus in real synthetic; do
        time_corpus "$corpus"
    done
    echo
    echo "Pattern for rg and grep: $PATTERN"
    echo "MiB/s: MiB (2^20 bytes) of input per second of the mean wall-clock time."
    echo "x memchr: the tool's mean time over memchr_count's on the same corpus."
    echo
    print_table
    echo
    for corpus in real synthetic; do
        check_corpus "$corpus"
    done
}

main
