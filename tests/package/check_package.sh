#!/usr/bin/env bash
# Builds the Debian package from a finished build and has lintian check it, installs it, starts
# the installed program on a private X server of its own and sees it harvest a copied address,
# runs the installed batch extractor, then removes the package again (a tavro package installed
# before is replaced and removed too). Needs root (or sudo), lintian, Xvfb and xclip.
#
#   tests/package/check_package.sh [BUILD_DIR [PACKAGE_DIR]]
#
# BUILD_DIR defaults to build/release, PACKAGE_DIR (where the .deb is written) to build/package.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/release}
package_dir=${2:-build/package}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
apt() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y "$@"
}

scratch=$(mktemp -d)
trace_log=$scratch/tavro.log
xvfb_pid=''
tavro_pid=''
xclip_pid=''
installed=no

stop() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

clean_up() {
  local status=$?
  stop "$tavro_pid"
  stop "$xclip_pid"
  stop "$xvfb_pid"
  if [ "$status" -ne 0 ] && [ -s "$trace_log" ]; then
    echo "-- what the program wrote:" >&2
    cat "$trace_log" >&2
  fi
  if [ "$installed" = yes ]; then
    apt remove tavro >/dev/null || true
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap clean_up EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# Waits up to `seconds` for a line holding `text` in the trace while the program still runs.
wait_for_trace() {
  local text=$1 seconds=$2
  local tries=$((seconds * 10))
  until grep -qF -- "$text" "$trace_log"; do
    kill -0 "$tavro_pid" 2>/dev/null || fail "tavro ended before it wrote: $text"
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "tavro did not write '$text' within $seconds s"
    sleep 0.1
  done
}

# -- the package
[ -f "$build_dir/CPackConfig.cmake" ] || fail "$build_dir/CPackConfig.cmake is missing: build first"
rm -f "$package_dir"/tavro_*.deb
cpack --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >/dev/null
debs=("$package_dir"/tavro_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "no single tavro_*.deb in $package_dir"
fi
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "$deb: Depends: $depends" >&2
case "$depends" in
  *libqt6widgets6*) ;;
  *) fail "the package does not depend on the Qt libraries that tavro links with" ;;
esac
version=$(dpkg-deb -f "$deb" Version)

# Debian's own checker: any error or warning fails; its notes are shown but let through.
command -v lintian >/dev/null || fail "lintian is missing: install the Debian package lintian"
lintian_log=$scratch/lintian.log
lintian_status=0
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" >"$lintian_log" 2>&1 ||
  lintian_status=$?
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]: ' "$lintian_log"; then
  cat "$lintian_log" >&2
  fail "lintian found faults in $deb (exit status $lintian_status)"
fi
if [ -s "$lintian_log" ]; then
  echo "-- lintian's notes on $deb:" >&2
  cat "$lintian_log" >&2
fi

# Read from the package itself: some systems tell dpkg to leave manual pages out.
contents=$(dpkg-deb -c "$deb")
for file in ./usr/share/man/man1/tavro.1.gz ./usr/share/man/man1/tavro-extract.1.gz \
  ./usr/share/doc/tavro/copyright ./usr/share/doc/tavro/changelog.gz \
  ./usr/share/applications/io.github.tavro.Tavro.desktop \
  ./usr/share/metainfo/io.github.tavro.Tavro.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/tavro.png; do
  grep -qF " $file" <<<"$contents" || fail "$deb lacks $file"
done

# Only what Depends names is installed with it, so the program must run with that alone.
installed=yes
apt install --no-install-recommends "$(realpath "$deb")" >/dev/null
[ -L /usr/bin/tavro ] || fail "/usr/bin/tavro is not a symbolic link"
program=$(readlink -f /usr/bin/tavro)
program_dir=$(dirname "$program")
[ -f "$program_dir/tavro-guide.html" ] || fail "no user guide beside $program"
[ -d "$program_dir/Skins/Titanium" ] || fail "no Skins/Titanium beside $program"

# -- the installed program harvests a copied address
: >"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
xvfb_pid=$!
tries=100
until [ -n "$(head -n 1 "$scratch/display")" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "Xvfb did not name its display within 10 s"
  sleep 0.1
done
display=:$(head -n 1 "$scratch/display")
mkdir -m 700 "$scratch/runtime"
: >"$trace_log"

env -u QT_QPA_PLATFORM DISPLAY="$display" XDG_RUNTIME_DIR="$scratch/runtime" TAVRO_TRACE=1 \
  /usr/bin/tavro >"$trace_log" 2>&1 &
tavro_pid=$!
# The program empties the clipboard as it starts; only a text copied afterwards counts.
wait_for_trace "tooltip \"TAVRO - mail Id's : 0\"" 20

printf 'mail me at someone@example.com\n' |
  DISPLAY="$display" xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
xclip_pid=$!
wait_for_trace "appended=1 listed=1" 10
wait_for_trace "count \"mail id's : 1\"" 10
echo "installed tavro harvested the copied address" >&2

# -- the installed batch extractor
extract_version=$(/usr/bin/tavro-extract --version)
[ "$extract_version" = "tavro-extract $version" ] ||
  fail "tavro-extract --version printed '$extract_version', the package is $version"
extracted=$(printf 'mail me at someone@example.com\n' | /usr/bin/tavro-extract)
[ "$extracted" = "someone@example.com" ] || fail "tavro-extract printed '$extracted'"

stop "$tavro_pid"
tavro_pid=''

# -- removal leaves nothing behind
apt remove tavro >/dev/null
installed=no
if [ -e /usr/bin/tavro ] || [ -L /usr/bin/tavro ]; then
  fail "/usr/bin/tavro is still there"
fi
[ ! -e "$program_dir" ] || fail "$program_dir is still there"
[ ! -e /usr/bin/tavro-extract ] || fail "/usr/bin/tavro-extract is still there"
echo "package $deb installs, runs and removes cleanly" >&2
