#!/usr/bin/env bash
# Builds a release build of TARVO and starts it in a data directory:
#   ./run.sh [DATA_DIR]
# The data directory is the argument, else $TARVO_DATA, else a "tarvo" folder in your data directory,
# which is created on first use with the shipped class file and a copy of the example guild.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
scripts/install-deps.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCH=OFF

data=${1:-${TARVO_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvo}}
if [[ ! -d "$data" ]]; then
  echo "Creating the data directory $data with the example guild."
  mkdir -p "$data"
  cp -n examples/guild/* "$data/"
  cp resources/eqcls.txt "$data/eqcls.txt"
fi

cli=$here/build-release/src/cli/tarvo-cli
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "There is no display to open TARVO's window on. The command-line tool works without one:"
  echo
  echo "\$ tarvo-cli --dir $data check"
  "$cli" --dir "$data" check || true
  if "$cli" --help | grep -q ' group'; then
    echo "\$ tarvo-cli --dir $data group --format padded"
    "$cli" --dir "$data" group --format padded || true
  fi
  echo
  echo "See '$cli --help' for check, group and import."
  exit 0
fi

cd "$data"
exec "$here/build-release/src/app/tarvo"
