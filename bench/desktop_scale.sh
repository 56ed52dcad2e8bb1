#!/usr/bin/env bash
# Times the desktop program on a large clipboard text: from the change of the clipboard to the
# final count line, next to the time `xclip -o` needs to read the same text and the batch
# extractor's time on it; counts how often the count line was redrawn during the pass; reports
# the program's peak memory next to the text's size.
#
# usage: bench/desktop_scale.sh [--no-build] [TEXT]   (default: the real-text corpus)
set -euo pipefail

# shellcheck source=bench/desktop_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_common.sh"
readonly text=${bench_arguments[0]:-$repo/bench/corpus/real.txt}

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

build_targets tavro tavro-extract
[[ -f $text ]] || "$repo/bench/make_corpora.sh" "$(dirname "$text")" >&2

start_x_server

bytes=$(stat -c %s "$text")

# The floor: another program reading the text from the clipboard.
xclip -selection clipboard -i <"$text" >/dev/null
start=$(now)
xclip -selection clipboard -o >/dev/null
xclip_read=$(seconds "$start" "$(now)")

start=$(now)
"$repo/build/release/cli/tavro-extract" "$text" >/dev/null
extractor=$(seconds "$start" "$(now)")

printf '' | xclip -selection clipboard -i >/dev/null
TAVRO_TRACE=1 /usr/bin/time -v -o "$work/time" "$repo/build/release/shell/tavro" \
    2>"$work/trace" &
tavro_pid=$!
until grep -q "tooltip \"TAVRO - mail Id's : 0\"" "$work/trace" 2>/dev/null; do sleep 0.05; done
sleep 0.5

start=$(now)
xclip -selection clipboard -i <"$text" >/dev/null
until grep -q '^tavro: captured ' "$work/trace"; do sleep 0.01; done
captured=$(seconds "$start" "$(now)")
until grep -q '^tavro: pass ' "$work/trace"; do sleep 0.01; done
harvest=$(seconds "$start" "$(now)")
# From the moment the program heard of the change, by its own clock.
changed_at=$(sed -n 's/^tavro: clipboard "changed at=\([0-9]*\)"$/\1/p' "$work/trace" | tail -1)
pass_at=$(sed -n 's/^tavro: pass .* at=\([0-9]*\)$/\1/p' "$work/trace")
from_change=$(awk -v a="$changed_at" -v b="$pass_at" 'BEGIN { printf "%.3f", (b - a) / 1000 }')

kill -TERM "$(pgrep -P "$tavro_pid" tavro || echo "$tavro_pid")" 2>/dev/null || true
wait "$tavro_pid" 2>/dev/null || true
tavro_pid=

redraws=$(awk '/Extracting from clipboard/ { on = 1 } on && /^tavro: count/ { n++ } /^tavro: pass/ { on = 0 } END { print n + 0 }' "$work/trace")
peak_kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
budget=$(awk -v x="$xclip_read" -v e="$extractor" 'BEGIN { printf "%.3f", x + 2 * e }')

echo "text: $text ($bytes bytes)"
echo "pass: $(grep '^tavro: pass ' "$work/trace")"
printf '%-44s %8s s\n' "xclip -o reading the text" "$xclip_read" \
    "tavro-extract on the text" "$extractor" \
    "budget: xclip -o + 2 x tavro-extract" "$budget" \
    "tavro: xclip -i start to text read" "$captured" \
    "tavro: xclip -i start to final count line" "$harvest" \
    "tavro: clipboard change to final count line" "$from_change"
echo "count line redrawn during the pass: $redraws times"
awk -v p="$peak_kib" -v b="$bytes" 'BEGIN { printf "peak memory: %.0f MiB, %.2f times the text (%.0f MiB)\n", p / 1024, p * 1024 / b, b / 1048576 }'
