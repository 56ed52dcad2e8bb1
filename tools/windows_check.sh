#!/usr/bin/env bash
# Builds the engine, tavro-extract.exe and their tests for Windows and runs the tests under Wine
# (the workflow preset "windows"), then checks that tavro-extract.exe prints what the Linux
# build prints, byte for byte, with the same exit status: on a few MiB of each benchmark corpus,
# read from files and from standard input, with each option. Prints the figures of the Wine run.
#
# usage: tools/windows_check.sh
#
# The Linux side is the tavro-extract of TAVRO_LINUX_BUILD_DIR (default build/release), built
# there if missing together with the corpus programs of bench/. The corpora are those of
# bench/make_corpora.sh (kept in bench/corpus/ when they are there already) and of
# bench/hostile_inputs.sh, cut to CORPUS_SIZE.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
cd "$repo"

readonly CORPUS_SIZE=$((4 * 1024 * 1024))
readonly COLLIDING_BLOCKS=12  # 4,096 addresses
readonly linux_build=${TAVRO_LINUX_BUILD_DIR:-$repo/build/release}
readonly windows_build=$repo/build/windows
readonly wine_prefix=$windows_build/wineprefix
readonly work=$windows_build/check
readonly linux_extract=$linux_build/cli/tavro-extract
readonly windows_extract=$windows_build/cli/tavro-extract.exe

seconds_since() {
    echo "$(($(date +%s%N) - $1))" | awk '{ printf "%.1f", $1 / 1e9 }'
}

# Runs the Windows build's tests; prints the ctest summary line and the time taken.
#
# Once in many runs a test program under Wine has ended at its start with no output at all, and
# passed when run again (cause not found). Tests that fail are therefore run once more, and
# named: a fault in the code fails again.
build_and_test_for_windows() {
    local started log summary failed
    started=$(date +%s%N)
    log=$(mktemp)
    if ! cmake --workflow --preset windows >"$log" 2>&1; then
        failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Failed)$/\1/p' "$log" | paste -sd ' ')
        if [[ -z $failed ]] ||
            ! ctest --test-dir "$windows_build" --rerun-failed --output-on-failure >>"$log" 2>&1; then
            cat "$log" >&2
            rm -f -- "$log"
            echo "windows_check: the Windows build or its tests failed" >&2
            return 1
        fi
        echo "windows_check: failed under Wine once, passed when run again: $failed" >&2
    fi
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | head -1)
    rm -f -- "$log"
    echo "windows_check: under Wine, $summary (build and tests: $(seconds_since "$started") s)"
}

build_linux_side() {
    if [[ ! -f $linux_build/CMakeCache.txt ]]; then
        cmake --preset release -B "$linux_build" >/dev/null
    fi
    cmake --build "$linux_build" --target tavro-extract make_synthetic_corpus \
        make_colliding_addresses >/dev/null
}

# The benchmark corpora, CORPUS_SIZE each, and one with CR LF line ends, in $work/corpus/.
make_corpora() {
    local corpus=$work/corpus name
    mkdir -p -- "$corpus"
    TAVRO_BUILD_DIR=$linux_build bench/make_corpora.sh >/dev/null
    for name in real synthetic; do
        head -c "$CORPUS_SIZE" "bench/corpus/$name.txt" >"$corpus/$name.txt"
    done
    head -c "$CORPUS_SIZE" < <(yes a@bc.de) >"$corpus/one_address.txt"
    "$linux_build/bench/make_colliding_addresses" "$corpus/colliding.txt" "$COLLIDING_BLOCKS"
    sed 's/$/\r/' "$corpus/synthetic.txt" >"$corpus/crlf.txt"
    # A name beyond ASCII must reach the program whole.
    cp -- "$corpus/real.txt" "$corpus/adresses-été-日本.txt"
}

# As CTest runs the tests (see cmake/run_under_wine.sh); in a UTF-8 locale, in which Wine takes
# the arguments it passes on.
wine_extract() {
    WINEPREFIX=$wine_prefix WINEDEBUG=-all LC_ALL=C.UTF-8 sh "$repo/cmake/run_under_wine.sh" \
        /usr/lib/wine/wineserver /usr/lib/wine/wine64 "$windows_extract" "$@"
}

linux_extract() {
    "$linux_extract" "$@"
}

compared=0
differed=0
list_bytes=0

# The reasons for the errors compared here, as Linux words them and then Wine (the system's
# own texts, which name the same errors in other words).
readonly REASONS_IN_WINES_WORDS='s/: No such file or directory$/: File not found/'

# compare LABEL SHELL-WORDS: runs the words with `extract` standing for each build's program, in
# the corpus folder, and compares standard output, standard error (the reasons put in Wine's
# words) and exit status byte for byte.
compare() {
    local label=$1 words=$2 side
    for side in linux wine; do
        (
            cd "$work/corpus"
            # shellcheck disable=SC2317 # called through eval
            extract() { "${side}_extract" "$@"; }
            set +e
            eval "$words" >"$work/$side.out" 2>"$work/$side.err"
            echo $? >"$work/$side.status"
        )
    done
    sed -e "$REASONS_IN_WINES_WORDS" "$work/linux.err" >"$work/linux.errors"
    cp -- "$work/wine.err" "$work/wine.errors"
    compared=$((compared + 1))
    list_bytes=$((list_bytes + $(stat -c %s "$work/linux.out")))
    local part
    for part in out errors status; do
        if ! cmp -s "$work/linux.$part" "$work/wine.$part"; then
            echo "windows_check: $label: the builds differ in their $part" >&2
            differed=$((differed + 1))
            return
        fi
    done
}

compare_outputs() {
    local started name
    started=$(date +%s%N)
    for name in real synthetic one_address colliding crlf; do
        compare "$name" "extract $name.txt"
        compare "$name -c" "extract -c $name.txt"
        compare "$name --copy-format" "extract --copy-format $name.txt"
        compare "$name < stdin" "extract < $name.txt"
        compare "$name | stdin -c" "cat $name.txt | extract -c -"
    done
    compare "all into one list" "extract real.txt synthetic.txt one_address.txt colliding.txt"
    compare "files around standard input" "extract real.txt - colliding.txt < crlf.txt"
    compare "a name beyond ASCII" "extract adresses-été-日本.txt"
    compare "a missing file and a folder" "extract missing.txt . colliding.txt"
    compare "-- ends the options" "extract -- -c"
    compare "--help" "extract --help"
    compare "-h" "extract -h"
    compare "--version" "extract -V"
    compare "an unknown option" "extract --frobnicate real.txt"
    echo "windows_check: $((compared - differed)) of $compared runs of tavro-extract.exe" \
        "matched the Linux build, $list_bytes bytes of lists ($(seconds_since "$started") s)"
}

main() {
    build_and_test_for_windows
    build_linux_side
    rm -rf -- "$work"
    mkdir -p -- "$work"
    make_corpora
    compare_outputs
    ((differed == 0))
}

main
