#!/usr/bin/env bash
# Installs the Debian packages that building and testing TAVRO need, when some are missing.
# Sourced by tools/run and tools/test; runs apt-get as root or through sudo.
set -euo pipefail

TAVRO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev libabsl-dev
  clang libclang-rt-dev
  qt6-base-dev libxcb1-dev fonts-liberation2 fonts-wine
  xvfb openbox trayer xclip xdotool x11-apps x11-utils imagemagick
  dpkg-dev file desktop-file-utils appstream man-db procps
  hyperfine time
  clang-tidy lintian
  g++-mingw-w64-x86-64 googletest wine64
)

tavro_missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$package"
    fi
  done
}

tavro_install_packages() {
  local missing
  mapfile -t missing < <(tavro_missing_packages "$@")
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}" >&2
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
