#!/usr/bin/env bash
# Builds the thread tests with ThreadSanitizer in build/tsan and runs them: two plots with
# their numeric labels on two threads at once, big plots on the shared paint pool, and the font
# engine under many threads, two plots exported as SVG at once. The first race reported fails
# the run; tests/tsan.supp leaves out what the pool library and cairo, both built without
# ThreadSanitizer, do inside themselves.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh clang libclang-rt-14-dev
cmake -S . -B build/tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DQTZ_BUILD_HOST=OFF -DQTZ_BUILD_BENCH=OFF
cmake --build build/tsan --target threads_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp \
  build/tsan/tests/threads/threads_tests
