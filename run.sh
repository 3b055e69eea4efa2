#!/usr/bin/env bash
# Builds a release build of TARVO and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCH=OFF

# The window program is not there yet: show the command-line tool at work on the example guild.
cli=build-release/src/cli/tarvo-cli
echo "\$ tarvo-cli --dir examples/guild check"
"$cli" --dir examples/guild check
if "$cli" --help | grep -q ' group'; then
  echo "\$ tarvo-cli --dir examples/guild group --format padded"
  "$cli" --dir examples/guild group --format padded
fi
