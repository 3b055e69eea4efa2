#!/usr/bin/env bash
# Cross-compiles the layers without Qt, tarvo-cli and their tests for 64-bit Windows with Debian's
# mingw-w64 (posix threads): scripts/build-windows.sh [BUILD_DIR [extra cmake arguments...]]
# BUILD_DIR defaults to build-windows. Warnings are errors, as in scripts/build.sh, and the build takes
# the same machine-wide lock.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
shift || true
exec 9>/tmp/tarvo-build.lock
flock 9
if [[ -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -DTARVO_WERROR=ON "$@" >/dev/null
else
  cmake -S . -B "$build_dir" -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DTARVO_WINDOWS_CORE=ON -DTARVO_WERROR=ON "$@"
fi
cmake --build "$build_dir" -j "$(nproc)" ${TARVO_TARGETS:+--target $TARVO_TARGETS}
