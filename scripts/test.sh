#!/usr/bin/env bash
# Builds and runs every check:
#   1. the unit tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer;
#   2. the long checks (soak of the sample window, valgrind memcheck) in an optimised build;
#   3. a short fixed-seed run of each fuzz target (QTZ_FUZZ_SECONDS each, default 60).
# Arguments go to the ctest of step 1.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh valgrind
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQTZ_SANITIZE=ON
cmake --build build/sanitize
QT_QPA_PLATFORM=offscreen ctest --test-dir build/sanitize --output-on-failure --timeout 900 -LE long "$@"
scripts/tsan.sh

cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTZ_BUILD_HOST=OFF \
      -DQTZ_BUILD_BENCH=OFF
cmake --build build/check
ctest --test-dir build/check --output-on-failure --timeout 1800 -L long

scripts/fuzz.sh "${QTZ_FUZZ_SECONDS:-60}"
