#!/usr/bin/env bash
# Checks the pack as a program that uses it sees it, in build/package:
#   1. installed static and shared, the consumer project examples/consumer finds it with
#      find_package alone, builds with -Werror and renders a PNG of the size it was asked for;
#      the libraries define nothing outside namespace qtz;
#   2. the same consumer with the pack as its subdirectory, which then builds only libraries;
#   3. the consumer's source built once more with pkg-config's flags;
#   4. the Debian package holds the headers, the libraries and the package files, and the Qt
#      host comes as a component;
#   5. a consumer that asks for another major version, or lacks a dependency, is told so.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh dpkg-dev
root=$PWD
work=$root/build/package
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "package check: $*" >&2
  exit 1
}

# The width and height of a PNG, from its header chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

render_and_check() { # program, output file
  "$1" "$2" 320 240 >/dev/null
  [ -f "$2" ] || fail "$1 wrote no $2"
  [ "$(png_size "$2")" = 320x240 ] || fail "$2 is $(png_size "$2"), not 320x240"
}

configure_consumer() { # build folder, cmake arguments...
  local build=$1
  shift
  cmake -S examples/consumer -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" "$@" >"$build.log" 2>&1 ||
    { cat "$build.log"; fail "the consumer in $build did not configure"; }
}

for kind in static shared; do
  echo "== installed $kind"
  shared=OFF
  [ $kind = shared ] && shared=ON
  build=$work/$kind
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
        -DQTZ_BUILD_SAMPLE=OFF -DQTZ_BUILD_TESTS=OFF -DQTZ_BUILD_BENCH=OFF -DQTZ_INSTALL=ON \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" >/dev/null
  cmake --build "$build"
  cmake --install "$build" >/dev/null

  outside=$(nm -C --defined-only -g "$build"/prefix/lib/libqtz_* | awk '$2 ~ /^[TDBR]$/' |
            grep -v 'qtz::' | grep -vE ' (_edata|_end|__bss_start|_init|_fini)$' || true)
  [ -z "$outside" ] || fail "defined outside namespace qtz: $outside"

  configure_consumer "$work/consumer-$kind" -DCMAKE_PREFIX_PATH="$build/prefix"
  cmake --build "$work/consumer-$kind"
  render_and_check "$work/consumer-$kind/render_plot" "$work/consumer-$kind/plot.png"
done

echo "== a subdirectory of the consumer"
configure_consumer "$work/consumer-subdir" -DQTZ_SOURCE_DIR="$root"
cmake --build "$work/consumer-subdir"
render_and_check "$work/consumer-subdir/render_plot" "$work/consumer-subdir/plot.png"
if cmake --build "$work/consumer-subdir" --target help | grep -qE 'plot3d_sample|_tests|_bench'; then
  fail "inside another project the pack builds more than its libraries"
fi

echo "== pkg-config"
export PKG_CONFIG_PATH=$work/shared/prefix/lib/pkgconfig
# shellcheck disable=SC2046
g++ -Wall -Wextra -Werror examples/consumer/render_plot.cpp -o "$work/render_plot_pc" \
    $(pkg-config --cflags --libs qtz) -Wl,-rpath,"$work/shared/prefix/lib"
render_and_check "$work/render_plot_pc" "$work/plot_pc.png"

echo "== Debian package"
(cd "$work/shared" && cpack -G DEB >/dev/null)
deb=$(ls "$work"/shared/libqtz-dev_*.deb)
contents=$(dpkg-deb -c "$deb")
for expected in include/qtz/plot3d/QTZ_plot3d.h include/qtz/Version.h libqtz_plot3d.so.1 \
                libqtz_platform.so.1.0.0 libqtz_host_qt.so.1 cmake/qtz/qtzConfig.cmake \
                cmake/qtz/qtzConfigVersion.cmake cmake/qtz/qtzTargets.cmake pkgconfig/qtz.pc; do
  grep -q "$expected" <<<"$contents" || fail "$deb holds no $expected"
done
depends=$(dpkg-deb -f "$deb" Depends)
for expected in libfreetype6 libfontconfig1 libpng16-16 libqt6widgets6; do
  grep -q "$expected" <<<"$depends" || fail "$deb does not depend on $expected: $depends"
done

echo "== the Qt host as a component"
mkdir -p "$work/with-host"
cat >"$work/with-host/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.23)
project(with_host LANGUAGES CXX)
find_package(qtz 1.0 CONFIG REQUIRED COMPONENTS host_qt)
if(NOT TARGET qtz::host_qt)
  message(FATAL_ERROR "COMPONENTS host_qt gave no qtz::host_qt")
endif()
CMAKE
cmake -S "$work/with-host" -B "$work/with-host/build" -DCMAKE_PREFIX_PATH="$work/shared/prefix" \
      >"$work/with-host.log" 2>&1 || { cat "$work/with-host.log"; fail "no qtz::host_qt"; }

echo "== what a consumer is told"
mkdir -p "$work/wrong-major"
cat >"$work/wrong-major/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.23)
project(wrong_major LANGUAGES CXX)
find_package(qtz 2.0 CONFIG REQUIRED)
CMAKE
if cmake -S "$work/wrong-major" -B "$work/wrong-major/build" \
         -DCMAKE_PREFIX_PATH="$work/shared/prefix" >"$work/wrong-major.log" 2>&1; then
  fail "a consumer asking for qtz 2.0 was given 1.x"
fi
# CMake wraps its messages: read them as one line.
told() { tr -s ' \n' ' ' <"$1" | grep -q "$2"; }
told "$work/wrong-major.log" 'compatible with requested version "2.0"' ||
  { cat "$work/wrong-major.log"; fail "no version message for qtz 2.0"; }

# A machine without FreeType's development files: its find module finds nothing.
mkdir -p "$work/no-freetype-modules"
cat >"$work/no-freetype-modules/FindFreetype.cmake" <<'CMAKE'
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Freetype REQUIRED_VARS FREETYPE_LIBRARY FREETYPE_INCLUDE_DIRS)
CMAKE
if cmake -S examples/consumer -B "$work/no-freetype" -DCMAKE_PREFIX_PATH="$work/shared/prefix" \
         -DCMAKE_MODULE_PATH="$work/no-freetype-modules" >"$work/no-freetype.log" 2>&1; then
  fail "the consumer configured without FreeType"
fi
told "$work/no-freetype.log" 'Could NOT find Freetype' ||
  { cat "$work/no-freetype.log"; fail "the missing FreeType was not named"; }

echo "package check: passed"
