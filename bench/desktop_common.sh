# Sourced by the benchmarks that run the desktop program on a private X server. Sets `repo`,
# `build` (false after --no-build, which it takes off the arguments) and `work` (a folder
# removed at the end, with the processes whose ids are in `tavro_pid`, `wm_pid`, `xvfb_pid`).
# shellcheck shell=bash

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
build=true
if [[ ${1:-} == --no-build ]]; then
    build=false
    shift
fi
# shellcheck disable=SC2034 # read by the benchmark that sources this
bench_arguments=("$@")

work=$(mktemp -d)
readonly work
cleanup() {
    local pid
    for pid in "${tavro_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    sleep 0.2 # the program's last trace lines land before its folder goes
    rm -rf -- "$work"
}
trap cleanup EXIT

# Builds what the benchmark runs, unless --no-build was given.
build_targets() {
    if $build; then
        (cd "$repo" && cmake --preset release >/dev/null &&
            cmake --build --preset release --target "$@" >/dev/null)
    fi
}

# Starts Xvfb on a free display and exports DISPLAY.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    while [[ ! -s $work/display ]]; do sleep 0.05; done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
