#!/usr/bin/env bash
# Makes, once per machine, the static Qt for 64-bit Windows that the Windows program links: qtbase of
# Debian's own qt6-base source package (the host tools' version), cross-built with Debian's mingw-w64.
#   scripts/build-qt-windows.sh            # prints the Qt prefix on its last line
# The prefix is $TARVO_QT_WINDOWS, else ~/.cache/tarvo/qt-6.4.2-windows-static, outside the work tree.
# When TARVO_QT_WINDOWS_ARCHIVE names a prebuilt archive of this same configuration (a .tar.xz whose
# one folder is the prefix), it is unpacked instead of building. Nothing is done when the prefix is
# complete: the marker file is written last, so a build that was stopped starts again.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD
qt_version=6.4.2
prefix=${TARVO_QT_WINDOWS:-$HOME/.cache/tarvo/qt-$qt_version-windows-static}
marker="$prefix/.tarvo-complete"

if [[ -f "$marker" ]]; then
  echo "$prefix"
  exit 0
fi

# Unpacks the prebuilt archive beside the prefix and moves its one folder into place.
unpack_archive() {
  local archive=$1 staging
  echo "build-qt-windows: unpacking $archive into $prefix" >&2
  mkdir -p "$(dirname "$prefix")"
  staging=$(mktemp -d "$(dirname "$prefix")/.qt-unpack.XXXXXX")
  tar -C "$staging" -xJf "$archive"
  local folders=("$staging"/*)
  if ((${#folders[@]} != 1)) || [[ ! -f "${folders[0]}/lib/cmake/Qt6/qt.toolchain.cmake" ]]; then
    echo "build-qt-windows: $archive does not hold one Qt prefix" >&2
    rm -rf "$staging"
    return 1
  fi
  rm -rf "$prefix"
  mv "${folders[0]}" "$prefix"
  rm -rf "$staging"
}

as_root=()
((EUID == 0)) || as_root=(sudo)

# Fetches Debian's qt6-base source of the installed host Qt into $1, through a deb-src entry that is
# there only for this download.
fetch_debian_source() {
  local into=$1 version entry=/etc/apt/sources.list.d/tarvo-qt-source.sources
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  echo "build-qt-windows: fetching Debian's qt6-base $version source" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${as_root[@]}" tee "$entry" >/dev/null
  local status=0
  "${as_root[@]}" apt-get update -q >&2 &&
    (cd "$into" && apt-get source -q --download-only "qt6-base=$version" >&2) || status=$?
  "${as_root[@]}" rm -f "$entry"
  "${as_root[@]}" apt-get update -q >&2 || true
  ((status == 0)) || return "$status"
  (cd "$into" && dpkg-source -x --no-check qt6-base_*.dsc qtbase >&2)
}

# Configures, builds and installs qtbase with only what TARVO uses.
build_from_source() {
  local work source
  work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-qt-windows.XXXXXX")
  fetch_debian_source "$work"
  source="$work/qtbase"
  echo "build-qt-windows: building Qt $qt_version for Windows (about 1,200 steps; 20 minutes on two idle cores)" >&2
  local no_build_paths="-ffile-prefix-map=$source=qtbase -ffile-prefix-map=$work/build=build"
  cmake -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repository/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$no_build_paths" -DCMAKE_CXX_FLAGS="$no_build_paths" \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_accessibility=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_sspi=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_opengl_dynamic=ON \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_zlib=OFF >&2
  cmake --build "$work/build" -j "$(nproc)" >&2
  rm -rf "$prefix"
  cmake --install "$work/build" >&2
  # Qt's toolchain file looks for the chained one beside it when none is given.
  cp "$repository/cmake/mingw-w64.cmake" "$prefix/mingw-w64.cmake"
  rm -rf "$work"
}

if [[ -n "${TARVO_QT_WINDOWS_ARCHIVE:-}" && -f "${TARVO_QT_WINDOWS_ARCHIVE}" ]]; then
  unpack_archive "$TARVO_QT_WINDOWS_ARCHIVE"
else
  build_from_source
fi
touch "$marker"
echo "$prefix"
