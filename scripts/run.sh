#!/usr/bin/env bash
# Builds the sample program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQTZ_BUILD_TESTS=OFF \
  -DQTZ_BUILD_BENCH=OFF
cmake --build build/release --target plot3d_sample

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The sample window needs a display, and none is set (DISPLAY is empty)." >&2
  echo "Without a desktop, run it in a virtual X server:  xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh" >&2
  exit 1
fi
exec build/release/app/plot3d_sample "$@"
