#!/usr/bin/env bash
# Packs the Windows program as a zip an officer unpacks and double-clicks:
#   scripts/package-windows.sh [BUILD_DIR]     # BUILD_DIR defaults to build-windows
# Builds first (scripts/build-windows.sh), then writes BUILD_DIR/tarvo-windows-x64.zip and its .sha256.
# The zip holds one folder: tarvo.exe, tarvo-cli.exe and eqcls.txt side by side (the program's folder is
# its data directory), the example guild in example-guild/, README.txt and the licence notices.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-windows}
scripts/build-windows.sh "$build_dir"
command -v zip >/dev/null || scripts/install-deps.sh --windows

name=tarvo-windows-x64
staging="$build_dir/package/$name"
rm -rf "$build_dir/package"
mkdir -p "$staging/example-guild" "$staging/LICENSES"

# Text for Windows: CR LF line ends, and the README in UTF-8 with a byte-order mark so that every
# Notepad reads its Japanese.
windows_text() { sed 's/\r$//; s/$/\r/' "$1"; }

cp "$build_dir/src/app/tarvo.exe" "$build_dir/src/cli/tarvo-cli.exe" resources/eqcls.txt "$staging/"
x86_64-w64-mingw32-strip "$staging/tarvo-cli.exe"
cp examples/guild/* "$staging/example-guild/"
{ printf '\xef\xbb\xbf'; windows_text resources/windows/README.txt; } >"$staging/README.txt"
windows_text /usr/share/common-licenses/LGPL-3 >"$staging/LICENSES/Qt-LGPL-3.0.txt"
windows_text /usr/share/common-licenses/GPL-3 >"$staging/LICENSES/GPL-3.0.txt"
windows_text /usr/share/doc/qt6-base-dev/copyright >"$staging/LICENSES/Qt-copyright.txt"
windows_text /usr/share/doc/fonts-ipafont-gothic/copyright >"$staging/LICENSES/IPA-Font-License.txt"
windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright >"$staging/LICENSES/mingw-w64-runtime.txt"
windows_text /usr/share/doc/gcc-mingw-w64-base/copyright >"$staging/LICENSES/gcc-runtime.txt"

zip_file="$build_dir/$name.zip"
rm -f "$zip_file"
# Stored in a fixed order with the files' own times cleared, so the same build makes the same zip.
find "$staging" -exec touch -d "$(git log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)" {} +
(cd "$build_dir/package" && find "$name" -type f | LC_ALL=C sort | zip -q -X -9 "../$name.zip" -@)
(cd "$build_dir" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "package-windows: $zip_file ($(du -k "$zip_file" | cut -f1) KiB), tarvo.exe $(du -k "$staging/tarvo.exe" | cut -f1) KiB"
