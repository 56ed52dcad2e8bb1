#!/usr/bin/env bash
# Checks packaging/debian_changelog.cmake, which makes the Debian changelog from CHANGELOG.md:
# every entry's date carries the weekday that `date` gives, Debian's parser reads the result
# without a complaint, and notes that would ship a wrong changelog are refused with a reason.
#
#   tests/package/release_notes_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
script=packaging/debian_changelog.cmake
maintainer='TAVRO developers <tavro-developers@users.noreply.github.com>'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "release_notes_test: $*" >&2
  failures=$((failures + 1))
}

# Makes the changelog of the notes on standard input for version $1; prints what cmake said.
convert() {
  cat >"$scratch/notes.md"
  rm -f "$scratch/changelog"
  cmake "-DNOTES=$scratch/notes.md" "-DOUTPUT=$scratch/changelog" -DPACKAGE=tavro \
    "-DVERSION=$1" "-DMAINTAINER=$maintainer" -P "$script" 2>&1
}

# -- notes that make a sound changelog, with dates on both sides of March and of leap days
dates=(2026-12-13 2024-02-29 2023-03-01 2000-01-01 1999-12-31)
notes="# Changes"$'\n\nIntroduction, left out of the changelog.\n'
version_number=${#dates[@]}
for day in "${dates[@]}"; do
  notes+=$'\n'"## 1.$version_number.0 ($day)"$'\n\n'"- A change of $day, on a line"$'\n'"  and its continuation."$'\n'
  version_number=$((version_number - 1))
done
if ! output=$(convert 1.${#dates[@]}.0 <<<"$notes"); then
  fail "sound notes were refused: $output"
else
  mapfile -t written < <(sed -n 's/^ -- .*>  //p' "$scratch/changelog")
  for index in "${!dates[@]}"; do
    expected=$(LC_ALL=C date -u -R -d "${dates[index]} 12:00:00")
    [ "${written[index]:-}" = "$expected" ] ||
      fail "the entry of ${dates[index]} is dated '${written[index]:-}', not '$expected'"
  done
  if ! parsed=$(dpkg-parsechangelog -l "$scratch/changelog" --all --format rfc822 \
    2>"$scratch/errors") || [ -s "$scratch/errors" ]; then
    fail "dpkg-parsechangelog complained: $(cat "$scratch/errors")"
  fi
  versions=$(sed -n 's/^Version: //p' <<<"$parsed" | tr '\n' ' ')
  [ "$versions" = "1.5.0 1.4.0 1.3.0 1.2.0 1.1.0 " ] ||
    fail "dpkg-parsechangelog read the versions $versions"
  if ! grep -qxF '  * A change of 2024-02-29, on a line' "$scratch/changelog" ||
    ! grep -qxF '    and its continuation.' "$scratch/changelog"; then
    fail "an item did not keep its lines: $(cat "$scratch/changelog")"
  fi
fi

# -- notes that are refused: a name, the version to make, the notes, what the refusal says
long_line=$(printf 'x%.0s' {1..77})
refusals=(
  "stale version|1.1.0|## 1.0.0 (2026-12-13)\n\n- A change.|the newest release noted is 1.0.0, the project's version is 1.1.0"
  "no release|1.0.0|# Changes\n\nNothing yet.|the newest release noted is none"
  "an empty entry|1.1.0|## 1.1.0 (2026-12-14)\n\n## 1.0.0 (2026-12-13)\n\n- A change.|the entry of 1.1.0 lists no change"
  "a bullet of another kind|1.0.0|## 1.0.0 (2026-12-13)\n\n* A change.|notes.md:3: neither a"
  "a line too long|1.0.0|## 1.0.0 (2026-12-13)\n\n- $long_line|notes.md:3: the line is too long for the Debian changelog (81 characters"
  "a month that is none|1.0.0|## 1.0.0 (2026-13-01)\n\n- A change.|2026-13-1 is not a date"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r name version text reason <<<"$refusal"
  if output=$(printf '%b\n' "$text" | convert "$version"); then
    fail "$name: the notes were taken"
  elif ! tr -s ' \n' ' ' <<<"$output" | grep -qF -- "$reason"; then
    fail "$name: the refusal does not say '$reason': $output"
  elif [ -e "$scratch/changelog" ]; then
    fail "$name: a changelog was written all the same"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "release notes: ${#dates[@]} dated entries and ${#refusals[@]} refusals as expected"
