#!/usr/bin/env bash
# Runs the long hostile tests at full size: a text of a gibibyte, ten million distinct addresses
# and 10,000 clipboard changes. The test suite runs them smaller (three million addresses and a
# soak of 1,000 changes; under the sanitizers a million addresses, 500 changes and a 256 MiB
# text). Takes about a quarter of an hour on two cores.
#
# usage: tests/hostile/full_size.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$repo/build/release}
tests=$build/tests/hostile/hostile_long_tests
if [[ ! -x $tests ]]; then
    echo "full_size.sh: $tests is missing; build the hostile_long_tests target first" >&2
    exit 1
fi
TAVRO_LARGE_TEXT_MIB=${TAVRO_LARGE_TEXT_MIB:-1024} TAVRO_SOAK_CHANGES=${TAVRO_SOAK_CHANGES:-10000} \
    TAVRO_DISTINCT_ADDRESSES=${TAVRO_DISTINCT_ADDRESSES:-10000000} "$tests"
