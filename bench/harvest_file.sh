#!/usr/bin/env bash
# Times Harvest File on a large file against the batch extractor on the same file: the program
# is started on a private X server, the file is picked in its dialog as a user would, and the
# time runs by the program's own clock from the dialog's answer to the end of the pass (the
# file read, harvested and the list shown), and the part of it that shows the list is told
# apart. The extractor's time is the median of five runs.
#
# usage: bench/harvest_file.sh [--no-build] [FILE]   (default: the real-text corpus)
set -euo pipefail

# shellcheck source=bench/desktop_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_common.sh"
readonly file=${bench_arguments[0]:-$repo/bench/corpus/real.txt}

build_targets tavro tavro-extract
[[ -f $file ]] || "$repo/bench/make_corpora.sh" "$(dirname "$file")" >&2
cat "$file" >/dev/null # both read it from the page cache

extractor_runs=()
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$repo/build/release/cli/tavro-extract" "$file" >/dev/null
    extractor_runs+=($((($(date +%s%N) - start) / 1000000)))
done
extractor_ms=$(printf '%s\n' "${extractor_runs[@]}" | sort -n | sed -n 3p)

start_x_server
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work TAVRO_TRACE=1 \
    "$repo/build/release/shell/tavro" 2>"$work/trace" &
tavro_pid=$!
until grep -q "tooltip \"TAVRO - mail Id's : 0\"" "$work/trace" 2>/dev/null; do sleep 0.05; done
window=$(xdotool search --sync --onlyvisible --pid "$tavro_pid" --name 'Select and copy' | head -1)
xdotool windowactivate --sync "$window" key ctrl+o
xdotool search --sync --onlyvisible --name '^Harvest File$' >/dev/null
sleep 0.3
xdotool type --delay 5 "$file"
xdotool key Return
until grep -q '^tavro: pass ' "$work/trace"; do sleep 0.02; done

asked_at=$(sed -n 's/^tavro: harvest "[0-9]* files at=\([0-9]*\)"$/\1/p' "$work/trace")
listing_at=$(sed -n 's/^tavro: listing "at=\([0-9]*\)"$/\1/p' "$work/trace" | tail -1)
pass_at=$(sed -n 's/^tavro: pass .* at=\([0-9]*\)$/\1/p' "$work/trace")
program_ms=$((pass_at - asked_at))
showing_ms=$((pass_at - listing_at))

echo "file: $file ($(stat -c %s "$file") bytes)"
echo "pass: $(grep '^tavro: pass ' "$work/trace")"
printf '%-48s %6s ms\n' "tavro-extract on the file (median of 5)" "$extractor_ms" \
    "Harvest File: answer to the list shown" "$program_ms" \
    "  of which showing the list" "$showing_ms"
awk -v p="$program_ms" -v s="$showing_ms" -v e="$extractor_ms" \
    'BEGIN { printf "ratio, the showing of the list left out: %.2f\n", (p - s) / e }'
