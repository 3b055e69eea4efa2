#!/usr/bin/env bash
# Cross-compiles TARVO for 64-bit Windows with Debian's mingw-w64 (posix threads) against the static Qt
# for Windows of scripts/build-qt-windows.sh (made first when it is missing): the program tarvo.exe,
# tarvo-cli.exe and every test that runs on Windows.
#   scripts/build-windows.sh [BUILD_DIR [extra cmake arguments...]]
# BUILD_DIR defaults to build-windows. Warnings are errors, as in scripts/build.sh, and the build takes
# the same machine-wide lock.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
shift || true
qt_prefix=$(scripts/build-qt-windows.sh | tail -1)
exec 9>/tmp/tarvo-build.lock
flock 9
if [[ -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -DTARVO_WERROR=ON "$@" >/dev/null
else
  cmake -S . -B "$build_dir" -G Ninja --toolchain "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DTARVO_WERROR=ON "$@"
fi
cmake --build "$build_dir" -j "$(nproc)" ${TARVO_TARGETS:+--target $TARVO_TARGETS}
