#!/bin/sh
# usage: run_under_wine.sh WINESERVER WINE64 PROGRAM [ARGUMENT]...
# Runs a program of the Windows cross build under Wine for CTest, in the prefix that WINEPREFIX
# names.
#
# The first program of a Wine session starts Wine's own services, which keep its standard
# output and error open for as long as the session lasts: a test would wait for them. So a
# session is begun here, its services started with their output elsewhere, and kept a few
# seconds between programs, so that the tests of one run share it.
wineserver=$1
wine64=$2
shift 2
readonly KEEP_SECONDS=5
if "$wineserver" -p"$KEEP_SECONDS" </dev/null >/dev/null 2>&1; then
    "$wine64" cmd /c exit </dev/null >/dev/null 2>&1
fi
exec "$wine64" "$@"
