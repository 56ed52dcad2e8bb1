#!/bin/sh
# Checks that the optimised ResultList::appendAll still holds the prefetches of its pipeline:
# the slot, the end of the likely match, and the first and last byte of its text. A compiler
# drops a call to a function that does nothing but prefetch, silently, so the lookups then wait
# on memory with no failing test to say so.
#
# usage: appendAll_prefetches.sh OBJDUMP LIBRARY
set -eu

objdump=$1
library=$2
expected=4

count=$("$objdump" -d -C --no-show-raw-insn "$library" | awk '
    /^[0-9a-f]+ <tavro::ResultList::appendAll\(.*\)>:$/ { inside = 1; found = 1; next }
    /^$/ { inside = 0 }
    inside && /prefetch/ { n++ }
    END { print found ? n + 0 : -1 }')

if [ "$count" -lt 0 ]; then
    echo "no ResultList::appendAll in $library" >&2
    exit 1
fi
if [ "$count" -lt "$expected" ]; then
    echo "ResultList::appendAll in $library holds $count prefetch instructions," \
         "fewer than the $expected of its pipeline" >&2
    exit 1
fi
echo "ResultList::appendAll holds $count prefetch instructions"
