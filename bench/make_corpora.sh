#!/usr/bin/env bash
# Builds the two 256 MiB benchmark corpora into DIR (default bench/corpus/):
#   real.txt       the Debian changelogs and copyright files of this machine, concatenated and
#                  repeated up to the size;
#   synthetic.txt  seeded synthetic prose with about four million addresses, half of them
#                  unique (see synthetic_text.h).
# A corpus that already exists with the right size is kept. Set TAVRO_BUILD_DIR to use
# another build of make_synthetic_corpus than build/release.
set -euo pipefail

readonly SIZE=$((256 * 1024 * 1024))
readonly SEED=20240601

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
readonly build_dir=${TAVRO_BUILD_DIR:-$repo/build/release}
readonly out_dir=${1:-$repo/bench/corpus}

has_size() {
    [[ -f $1 && $(stat -c %s "$1") -eq $SIZE ]]
}

# One copy of the text, in a fixed order so that the corpus is the same from run to run on
# one machine. Symbolic links are skipped: they point at files that are listed anyway.
write_real_base() {
    local changelog copyright
    while IFS= read -r -d '' changelog; do
        zcat -- "$changelog"
    done < <(find /usr/share/doc -type f -name 'changelog.Debian*.gz' -print0 | sort -z)
    while IFS= read -r -d '' copyright; do
        cat -- "$copyright"
    done < <(find /usr/share/doc -type f -name copyright -print0 | sort -z)
}

make_real() {
    local target=$1 base copies i
    base=$(mktemp "$out_dir/real.base.XXXXXX")
    write_real_base >"$base"
    local base_size
    base_size=$(stat -c %s "$base")
    if ((base_size == 0)); then
        echo "make_corpora: no changelogs or copyright files under /usr/share/doc" >&2
        rm -f -- "$base"
        return 1
    fi
    copies=$(((SIZE + base_size - 1) / base_size))
    for ((i = 0; i < copies; i++)); do
        cat -- "$base"
    done >"$target.tmp"
    rm -f -- "$base"
    truncate -s "$SIZE" "$target.tmp"
    mv -- "$target.tmp" "$target"
    echo "$target: $SIZE bytes, $copies copies of $base_size bytes of changelogs and copyright files"
}

make_synthetic() {
    local target=$1 generator=$build_dir/bench/make_synthetic_corpus
    if [[ ! -x $generator ]]; then
        echo "make_corpora: $generator is missing; build the release preset first" >&2
        return 1
    fi
    "$generator" "$target.tmp" "$SIZE" "$SEED"
    mv -- "$target.tmp" "$target"
}

main() {
    mkdir -p -- "$out_dir"
    local name
    for name in real synthetic; do
        local target=$out_dir/$name.txt
        if has_size "$target"; then
            echo "$target: kept"
            continue
        fi
        "make_$name" "$target"
    done
}

main
