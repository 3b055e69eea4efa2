#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that TARVO's build, tests, benchmarks and program need.
# Only what is missing is installed; the package lists are refreshed only when something is missing.
# With --windows: only the cross-compiler and Wine of the Windows build (scripts/build-windows.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev libgl-dev
  fonts-ipafont-gothic
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  libpixman-1-dev ripgrep
  clang libclang-rt-14-dev clang-format
  qt6-translations-l10n
  xvfb openbox xdotool xclip x11-apps imagemagick python3
)
if [[ "${1:-}" == --windows ]]; then
  packages=(g++-mingw-w64-x86-64-posix wine64 googletest nlohmann-json3-dev libcli11-dev
    qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n dpkg-dev xz-utils zip unzip)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
