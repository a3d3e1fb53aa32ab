#!/usr/bin/env bash
# Checks the pack the way a consumer gets it, with examples/consumer as the consumer:
#   1. installed static and shared into temporary prefixes: only the public headers and
#      libraries that define nothing outside namespace qtz, found with
#      find_package(qtz CONFIG) through CMAKE_PREFIX_PATH, built with -Werror (and as C++20 even
#      when the consumer asks for C++17), run, and its PNG checked; then built once more with
#      pkg-config --cflags --libs qtz; a program of the widgets built and run with
#      pkg-config --cflags --libs qtz-widgets; the flags of qtz.pc free of other packages'
#      include folders; every public header clean under clang's -Wshadow -Wconversion
#      -Wsign-conversion with the prefix on a plain -I;
#   2. what find_package says to bad requests: another major version, a missing dependency;
#   3. built from source with add_subdirectory, which builds only the pack's libraries;
#   4. the .deb: its file list, its Depends on Debian's runtime packages, and the consumer
#      built against its unpacked contents.
# QTZ_PACKAGE_BUILD names the folder of the two build trees (default build/package). Any
# failure fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
scripts/deps.sh dpkg-dev file clang
build=$(realpath -m "${QTZ_PACKAGE_BUILD:-build/package}")
work=$(mktemp -d "${TMPDIR:-/tmp}/qtz-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
flags="-Wall -Wextra -Werror"
width=701 height=605 # the consumer's plot at its default size
passed=0 failed=0

pass() { passed=$((passed + 1)); echo "ok: $*"; }
fail() { failed=$((failed + 1)); echo "FAILED: $*" >&2; }

# check_png FILE WHAT: FILE is a PNG of the plot's size.
check_png() {
  local signature size
  signature=$(od -An -tx1 -N8 "$1" 2>/dev/null | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$1" 2>/dev/null |
    awk '{ printf "%d x %d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
  if [ "$signature" = 89504e470d0a1a0a ] && [ "$size" = "$width x $height" ]; then
    pass "$2: $1 is a $size PNG"
  else
    fail "$2: $1 is not a $width x $height PNG (signature ${signature:-none}, size ${size:-none})"
  fi
}

# consumer NAME CMAKE-ARGS...: configures, builds and runs examples/consumer in $work/NAME.
consumer() {
  local name=$1
  shift
  cmake -S examples/consumer -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/$name.log"
  cmake --build "$work/$name" >>"$work/$name.log" || { cat "$work/$name.log"; return 1; }
  rm -f "$work/$name.png"
  "$work/$name/render_plot" "$work/$name.png" || fail "$name: the consumer failed"
  check_png "$work/$name.png" "$name"
}

# no_repository_includes NAME: the consumer's compile commands name no include folder of the
# repository but src/ (the public headers) and the generated headers.
no_repository_includes() {
  local bad
  bad=$(grep -o -- '-I *[^ "]*\|-isystem *[^ "]*' "$work/$1/compile_commands.json" |
    sed 's/^-I *//; s/^-isystem *//' | sort -u |
    grep -E "^$root(/(app|tests|bench|fuzz|examples|scripts|docs)(/|$)|/?$)" || true)
  if [ -z "$bad" ]; then
    pass "$1: only public include folders on the consumer's include path"
  else
    fail "$1: the consumer's include path has $bad"
  fi
}

# strict_headers PREFIX WHAT: a file that includes every public header under PREFIX compiles
# without a warning under clang's stricter warnings, the prefix on a plain -I as a consumer's
# own build may have it. Qt's headers stay system headers: their warnings are not the pack's.
strict_headers() {
  local out
  (cd "$1/include" && find qtz -name '*.h' | sort | sed 's/.*/#include <&>/') >"$work/headers.cpp"
  # shellcheck disable=SC2046
  if out=$(clang++ -std=c++20 -fsyntax-only -fPIC -Wall -Wextra -Wshadow -Wconversion \
    -Wsign-conversion -Werror -I"$1/include" \
    $(pkg-config --cflags Qt6Widgets | sed 's/-I/-isystem /g') "$work/headers.cpp" 2>&1); then
    pass "$2: $(wc -l <"$work/headers.cpp") public headers clean under -Wshadow -Wconversion -Wsign-conversion"
  else
    fail "$2: the public headers warn under -Wshadow -Wconversion -Wsign-conversion: $out"
  fi
}

# designer_plugin PREFIX KIND: Designer's plugin under PREFIX finds the pack's libraries there
# (shared), or holds them (static); a static installation's plugin for programs gives a
# program that links it widgets of the program's own classes.
designer_plugin() {
  local plugin unresolved form=$work/form-$2
  plugin=$(find "$1" -path '*/plugins/designer/*.so' | head -1)
  if [ -z "$plugin" ]; then
    fail "$2: no Designer plugin installed"
    return
  fi
  unresolved=$(ldd "$plugin" | grep 'libqtz_' | grep -v "=> $1/" || true)
  [ -z "$unresolved" ] && pass "$2: Designer's plugin finds any library of the pack it needs in the prefix" ||
    fail "$2: Designer's plugin does not find the pack's libraries in the prefix: $unresolved"
  [ "$2" = static ] || return 0
  mkdir -p "$form"
  cat >"$form/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.23)
project(form LANGUAGES CXX)
find_package(qtz CONFIG REQUIRED COMPONENTS widgets)
find_package(Qt6 REQUIRED COMPONENTS UiTools)
add_executable(form form.cpp)
target_link_libraries(form PRIVATE qtz::designer_static Qt6::UiTools)
EOF
  cat >"$form/form.cpp" <<'EOF'
#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <qtz/widgets/Plot3DWidget.h>
int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QUiLoader Loader;
    Loader.clearPluginPaths();
    QFile Form(argv[1]);
    if (!Form.open(QFile::ReadOnly)) return 2;
    QWidget* Window = Loader.load(&Form);
    return Window && qobject_cast<qtz::TPlot3DWidget*>(Window->findChild<QWidget*>("plot")) ? 0 : 1;
}
EOF
  if { cmake -S "$form" -B "$form/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$1" && cmake --build "$form/build"; } \
    >"$form.log" 2>&1 && QT_QPA_PLATFORM=offscreen "$form/build/form" tests/designer/widgets.ui 2>>"$form.log"; then
    pass "static: a program linking qtz::designer_static loads a form of its own widgets"
  else
    fail "static: a program linking qtz::designer_static does not get its own widgets from a form:"
    cat "$form.log" >&2
  fi
}

# The public headers: include/qtz of the repository, which an installation holds file for file
# (the generated Version.h besides).
public_headers=$(cd include && find qtz -type f | sort)
version=$(sed -n 's/^project(qtz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Every library of the pack, as the umbrellas link them.
library_names='core|text|codecs|draw|raster|vector|bitmap|ui|stdctrls|base|matrix|plot3d|controls|io|programs|host_qt|widgets'
library_count=17

# 1. Installed, static and shared.
for kind in static shared; do
  shared=OFF
  [ "$kind" = shared ] && shared=ON
  # Configured for /usr, as the .deb installs; installed below into a temporary prefix.
  cmake -S . -B "$build/$kind" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
    -DCMAKE_INSTALL_PREFIX=/usr -DQTZ_BUILD_SAMPLE=OFF -DQTZ_BUILD_TESTS=OFF -DQTZ_BUILD_BENCH=OFF \
    >"$work/pack-$kind.log"
  cmake --build "$build/$kind" >>"$work/pack-$kind.log" || { cat "$work/pack-$kind.log"; exit 1; }
  prefix=$work/prefix-$kind
  cmake --install "$build/$kind" --prefix "$prefix" >>"$work/pack-$kind.log"

  installed=$(cd "$prefix/include" && find qtz -type f | grep -vx qtz/Version.h | sort)
  stray=$(cd "$prefix" && find . -type f | grep -E "/(app|tests|bench|fuzz)/" || true)
  if [ "$installed" = "$public_headers" ] && [ -z "$stray" ] &&
    [ -f "$prefix/include/qtz/Version.h" ]; then
    pass "$kind: include/qtz holds the repository's include/qtz file for file, and Version.h"
  else
    fail "$kind: the prefix's headers are wrong: ${stray:-$(diff <(echo "$public_headers") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')}"
  fi
  if [ "$kind" = shared ]; then
    soname=$(readelf -d "$(find "$prefix" -name 'libqtz_plot3d.so.*.*.*')" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
    [ "$soname" = libqtz_plot3d.so.1 ] && pass "shared: SONAME $soname" || fail "shared: SONAME '$soname'"
  fi

  # Every symbol the libraries define for others is the pack's own, in namespace qtz.
  mapfile -t libraries < <(find "$prefix" -name 'libqtz_*' -type f | sort)
  if [ ${#libraries[@]} -eq 0 ]; then
    fail "$kind: no libqtz_* library installed"
  else
    outside=$(nm -C --defined-only -g "${libraries[@]}" | awk '$2 ~ /^[TDBR]$/' |
      grep -v 'qtz::' | grep -vE ' (_edata|_end|__bss_start|_init|_fini)$' || true)
    [ -z "$outside" ] && pass "$kind: ${#libraries[@]} libraries define nothing outside namespace qtz" ||
      fail "$kind: defined outside namespace qtz: $outside"
  fi

  # A consumer that asks for C++17 still builds: the package hands on C++20.
  standard=()
  [ "$kind" = static ] && standard=(-DCMAKE_CXX_STANDARD=17)
  consumer "find-$kind" -DCMAKE_PREFIX_PATH="$prefix" "${standard[@]}"
  no_repository_includes "find-$kind"

  # A program that uses only the matrices sees no drawing header.
  printf '#include <qtz/matrix/QTZ_matrix.h>\nint main() { qtz::TMatrix M(nullptr); return M.NrOfRows(); }\n' \
    >"$work/matrix.cpp"
  trace=$(g++ -std=c++20 -H -fsyntax-only -I"$prefix/include" "$work/matrix.cpp" 2>&1) ||
    fail "$kind: a program that uses only the matrices does not compile: $trace"
  seen=$(grep -o 'qtz/[A-Za-z/_]*\.h' <<<"$trace" | sort -u || true)
  drawing=$(grep -E 'platform/(Colors|DrawTools|DrawDevice|Canvas|Bitmap|Graphics|FontEngine|ImageFile|Raster|Controls)\.h' <<<"$seen" || true)
  if [ -n "$seen" ] && [ -z "$drawing" ]; then
    pass "$kind: a matrix alone includes $(wc -l <<<"$seen") headers of the pack, none of drawing"
  else
    fail "$kind: a matrix alone includes drawing headers: $drawing"
  fi

  pcdir=$(dirname "$(find "$prefix" -name qtz.pc)")
  libdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir qtz)
  # shellcheck disable=SC2046,SC2086
  # No -std here: the Cflags bring C++20.
  g++ $flags examples/consumer/render_plot.cpp -o "$work/pc-$kind" \
    $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs qtz) -Wl,-rpath,"$libdir"
  "$work/pc-$kind" "$work/pc-$kind.png" || fail "pkg-config $kind: the consumer failed"
  check_png "$work/pc-$kind.png" "pkg-config $kind"

  # The pack's flags carry its own include folder and C++20, nothing of the libraries it uses.
  cflags=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags qtz | sed 's/ *$//')
  [ "$cflags" = "-I$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=includedir qtz) -std=c++20" ] &&
    pass "pkg-config $kind: qtz's flags are its own: $cflags" ||
    fail "pkg-config $kind: qtz's flags carry more than its include folder: $cflags"

  # A program of the widgets, found as qtz-widgets, which brings the host and Qt.
  cat >"$work/widgets.cpp" <<EOF
#include <QApplication>
#include <qtz/widgets/Plot3DWidget.h>
int main(int argc, char** argv) {
    QApplication App(argc, argv);
    qtz::TPlot3DWidget Plot;
    QString Error;
    if (argc < 2 || !Plot.exportPicture(QString::fromLocal8Bit(argv[1]), &Error, QSize($width, $height))) {
        qWarning("%s", qPrintable(Error));
        return 1;
    }
    return 0;
}
EOF
  # shellcheck disable=SC2046
  g++ $flags -fPIC "$work/widgets.cpp" -o "$work/pc-widgets-$kind" \
    $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs qtz-widgets) -Wl,-rpath,"$libdir"
  QT_QPA_PLATFORM=offscreen "$work/pc-widgets-$kind" "$work/pc-widgets-$kind.png" 2>>"$work/pack-$kind.log" ||
    fail "pkg-config $kind: the widgets' program failed"
  check_png "$work/pc-widgets-$kind.png" "pkg-config qtz-widgets $kind"

  strict_headers "$prefix" "$kind"
  designer_plugin "$prefix" "$kind"
done

# 2. Bad requests to find_package, against the shared installation.
probe=$work/probe
mkdir -p "$probe"
cat >"$probe/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.23)
project(probe LANGUAGES CXX)
find_package(qtz ${PROBE_VERSION} CONFIG REQUIRED ${PROBE_COMPONENTS})
foreach(target qtz::qtz qtz::host_qt qtz::widgets)
  if(TARGET ${target})
    message(STATUS "probe: ${target} defined")
  endif()
endforeach()
EOF
# find_probe WHAT EXPECT(ok|fails) PATTERN CMAKE-ARGS...: the output matches PATTERN.
find_probe() {
  local what=$1 expect=$2 pattern=$3 status=0
  shift 3
  rm -rf "$probe/build"
  cmake -S "$probe" -B "$probe/build" -DCMAKE_PREFIX_PATH="$work/prefix-shared" "$@" \
    >"$probe/out" 2>&1 || status=$?
  if { [ "$expect" = ok ] && [ $status -eq 0 ]; } || { [ "$expect" = fails ] && [ $status -ne 0 ]; }; then
    if grep -q -- "$pattern" "$probe/out"; then
      pass "find_package, $what: $expect, \"$pattern\""
      return
    fi
  fi
  fail "find_package, $what: expected to be $expect with \"$pattern\", got status $status:"
  cat "$probe/out" >&2
}
qt6_dirs="/usr/lib/$(gcc -print-multiarch)/cmake/Qt6;/lib/$(gcc -print-multiarch)/cmake/Qt6"
freetype_dir=$(pkg-config --variable=includedir freetype2)/freetype2
find_probe "version 1.0" ok "probe: qtz::host_qt defined" -DPROBE_VERSION=1.0
find_probe "version 1.0, widgets" ok "probe: qtz::widgets defined" -DPROBE_VERSION=1.0 \
  -DPROBE_COMPONENTS="COMPONENTS;widgets"
find_probe "widgets without Qt" fails 'provided by "Qt6"' -DPROBE_COMPONENTS="COMPONENTS;widgets" \
  -DCMAKE_IGNORE_PATH="$qt6_dirs"
find_probe "version 1.0, no Qt" ok "probe: qtz::qtz defined" -DPROBE_VERSION=1.0 \
  -DCMAKE_IGNORE_PATH="$qt6_dirs"
# CMake: 'Could not find a configuration file for package "qtz" that is compatible with
# requested version "2.0"', listing the qtzConfig.cmake it considered, "version: 1.0.0".
find_probe "version 2.0" fails 'with requested version "2.0"' -DPROBE_VERSION=2.0
find_probe "version 0.9" fails 'with requested version "0.9"' -DPROBE_VERSION=0.9
find_probe "without Freetype" fails "Could NOT find Freetype" -DCMAKE_IGNORE_PATH="$freetype_dir"
# pkg-config that knows no package stands for a system without cairo.
PKG_CONFIG_LIBDIR=$work/no-packages PKG_CONFIG_PATH= find_probe "without cairo" fails "qtz needs cairo"
find_probe "host_qt without Qt" fails 'provided by "Qt6"' -DPROBE_COMPONENTS="COMPONENTS;host_qt" \
  -DCMAKE_IGNORE_PATH="$qt6_dirs"
find_probe "an unknown component" fails 'qtz has no component "gadgets"' \
  -DPROBE_COMPONENTS="COMPONENTS;gadgets"

# The Qt example against the shared installation, run on the offscreen platform to save its
# plot.
example=$work/qt_splitter
{ cmake -S examples/qt_splitter -B "$example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$work/prefix-shared" && cmake --build "$example"; } >"$example.log" 2>&1 ||
  { cat "$example.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$example/qt_splitter" --save "$example.png" 2>>"$example.log" ||
  fail "qt_splitter: the example failed"
# Its size is the plot's in the window, which the style decides.
[ "$(od -An -tx1 -N8 "$example.png" 2>/dev/null | tr -d ' \n')" = 89504e470d0a1a0a ] &&
  pass "qt_splitter: built against the installation, saved its plot as a PNG" ||
  fail "qt_splitter: no PNG of its plot"

# 3. From source: add_subdirectory builds the libraries and nothing else of the pack (the
# consumer turns the Qt host off, so not that either).
consumer subdirectory -DQTZ_SOURCE_DIR="$root"
no_repository_includes subdirectory
extra=$(ninja -C "$work/subdirectory" -t targets all |
  grep -E '^[^:]*(qtz_app|qtz_sample_plot|plot3d_sample|_tests|_bench|_fuzz|host_qt|qtz_widgets)[^:]*:' || true)
if [ -z "$extra" ]; then
  pass "subdirectory: only the pack's libraries are built"
else
  fail "subdirectory: builds more than the libraries: $extra"
fi

# 4. The .deb, from the shared build.
(cd "$build/shared" && cpack -G DEB -B "$work/deb" >"$work/deb.log") || { cat "$work/deb.log"; exit 1; }
deb=$(find "$work/deb" -maxdepth 1 -name 'libqtz-dev_*.deb' | head -1)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
missing=()
for file in usr/include/qtz/Version.h usr/include/qtz/plot3d/QTZ_plot3d.h \
  usr/include/qtz/controls/QTZ_NumLab.h usr/include/qtz/controls/QTZ_Colsel.h \
  usr/include/qtz/matrix/QTZ_matrix.h usr/include/qtz/platform/qt/QtWidgetSet.h \
  usr/include/qtz/io/QTZ_GridFile.h usr/include/qtz/platform/ImageFile.h usr/bin/plot3d-render \
  usr/bin/plot3d-view \
  usr/include/qtz/platform/Colors.h usr/include/qtz/platform/DrawTools.h \
  usr/include/qtz/platform/DrawDevice.h usr/include/qtz/platform/cairo/VectorDevice.h \
  usr/include/qtz/platform/qt/QtControlWidget.h usr/include/qtz/widgets/Plot3DWidget.h \
  usr/include/qtz/widgets/NumLabWidget.h usr/include/qtz/widgets/ColSelWidget.h \
  usr/include/qtz/widgets/WidgetEnums.h \
  "usr/lib/[^/]*/?libqtz_($library_names)\\.so\\.${version//./\\.}" \
  'usr/lib/[^/]*/?libqtz_plot3d\.so\.1' 'usr/lib/[^/]*/?libqtz_plot3d\.so' \
  'usr/lib/.*cmake/qtz/qtzConfig\.cmake' 'usr/lib/.*cmake/qtz/qtzConfigVersion\.cmake' \
  'usr/lib/.*cmake/qtz/qtzTargets\.cmake' 'usr/lib/.*pkgconfig/qtz\.pc' \
  'usr/lib/.*pkgconfig/qtz-host-qt\.pc' 'usr/lib/.*pkgconfig/qtz-widgets\.pc'; do
  # Every library for the one pattern that names them all.
  want=1
  [[ "$file" == *"($library_names)"* ]] && want=$library_count
  [ "$(grep -cE "^\./$file$" <<<"$contents")" -eq $want ] || missing+=("$file")
done
packaged=$(grep -E '^\./usr/include/qtz/' <<<"$contents" | grep -v '/$' | sed 's|^\./usr/include/||' |
  grep -vx qtz/Version.h | sort)
stray=$(grep -E "/(app|tests|bench|fuzz)/" <<<"$contents" || true)
[ "$packaged" = "$public_headers" ] || stray+=" headers other than include/qtz"
if [ ${#missing[@]} -eq 0 ] && [ -z "$stray" ]; then
  pass "deb: $(basename "$deb") holds the headers, the libraries and the Config files"
else
  fail "deb: missing ${missing[*]:-nothing}; should not hold ${stray:-anything}"
  echo "$contents" >&2
fi
depends=$(dpkg-deb -f "$deb" Depends)
absent=()
for package in libfreetype6 libfontconfig1 libpng16-16 libjpeg62-turbo libcairo2 libtbb12 libzip4 libqt6widgets6 'libstdc\+\+6'; do
  # A t64 suffix, as Debian 13 has it, counts too.
  grep -qE "(^|, )$package[a-z0-9]*( |,|$)" <<<"$depends" || absent+=("$package")
done
if [ ${#absent[@]} -eq 0 ] && ! grep -q -- '-dev' <<<"$depends"; then
  pass "deb: Depends on the runtime packages: $depends"
else
  fail "deb: Depends '$depends' lacks ${absent[*]:-nothing} or names a -dev package"
fi
dpkg-deb -x "$deb" "$work/deb-root"
consumer deb -DCMAKE_PREFIX_PATH="$work/deb-root/usr"

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
