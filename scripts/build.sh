#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh BUILD_DIR [extra cmake arguments...]
# Warnings are errors here (and so in ./test.sh and CI); a plain cmake build only shows them.
# Builds take a machine-wide lock so that parallel work never runs more than one build at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
exec 9>/tmp/tarvo-build.lock
flock 9
# Configuring every time picks up folders that appeared since the last build.
if [[ -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -DTARVO_WERROR=ON "$@" >/dev/null
else
  cmake -S . -B "$build_dir" -G Ninja -DTARVO_WERROR=ON "$@"
fi
# TARVO_TARGETS narrows the build to some targets while other folders are half-way.
cmake --build "$build_dir" -j "$(nproc)" ${TARVO_TARGETS:+--target $TARVO_TARGETS}
