#!/usr/bin/env bash
# Builds the sample program and starts it; `scripts/run.sh view [FILE]` builds and starts the
# viewer plot3d-view instead, on FILE or on a bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."

asked="$*"

target=plot3d_sample program=build/release/app/plot3d_sample what="The sample window"
if [ "${1:-}" = view ]; then
  shift
  target=plot3d-view program=build/release/view/plot3d-view what="The viewer"
  [ $# -eq 0 ] && set -- examples/data/ripple.csv
fi

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQTZ_BUILD_TESTS=OFF \
  -DQTZ_BUILD_BENCH=OFF
cmake --build build/release --target "$target"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "$what needs a display, and none is set (DISPLAY is empty)." >&2
  echo "Without a desktop, run it in a virtual X server:  xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh${asked:+ $asked}" >&2
  exit 1
fi
exec "$program" "$@"
