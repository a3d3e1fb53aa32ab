#!/usr/bin/env bash
# Builds the thread tests with ThreadSanitizer and runs them, once built by clang in build/tsan
# and once by GCC in build/tsan-gcc: two plots with their numeric labels on two threads at once,
# big plots on the shared paint pool, and the font engine under many threads, two plots
# exported as SVG at once. The compilers instrument and name the inlined code differently, so
# each may see what the other does not. The first race reported fails the run;
# tests/tsan.supp leaves out what the pool library and cairo, both built without
# ThreadSanitizer, do inside themselves.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh clang libclang-rt-14-dev libtsan2

# Builds the thread tests with the C++ compiler $1 in the tree $2 and runs them there.
run_thread_tests() {
  local compiler=$1 tree=$2
  cmake -S . -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DQTZ_BUILD_HOST=OFF -DQTZ_BUILD_BENCH=OFF
  cmake --build "$tree" --target threads_tests
  echo "== the thread tests built by $compiler"
  # The longest history keeps the earlier access's stack, which the suppressions match: an
  # access inside the pool library's inline code, to the caller's stack, once its work is done.
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$PWD/tests/tsan.supp \
    "$tree/tests/threads/threads_tests"
}

run_thread_tests clang++ build/tsan
run_thread_tests g++ build/tsan-gcc
