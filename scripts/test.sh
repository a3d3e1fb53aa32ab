#!/usr/bin/env bash
# Builds and runs every check:
#   1. the layers (every include as docs/architecture.md allows it), the API reference, where
#      any Doxygen warning fails, the layout of every C++ file (.clang-format), and clang-tidy
#      (.clang-tidy) over the sources changed since the last release;
#   2. the unit tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer;
#   3. the thread tests under ThreadSanitizer, built by clang and by GCC;
#   4. the long checks (soak of the sample window, valgrind memcheck) in an optimised build;
#   5. the pack as a program that uses it sees it: installed, found, embedded, packaged; and
#      its shared libraries' binary interface against the previous release;
#   6. a short fixed-seed run of each fuzz target (QTZ_FUZZ_SECONDS each, default 60).
# Arguments go to the ctest of step 2.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh valgrind
scripts/layer-check.py
scripts/docs.sh
# Every C++ file as .clang-format lays it out.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQTZ_SANITIZE=ON \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build/sanitize
scripts/tidy.sh build/sanitize
QT_QPA_PLATFORM=offscreen ctest --test-dir build/sanitize --output-on-failure --timeout 900 -LE long "$@"
scripts/tsan.sh

cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTZ_BUILD_HOST=OFF \
      -DQTZ_BUILD_BENCH=OFF
cmake --build build/check
ctest --test-dir build/check --output-on-failure --timeout 1800 -L long

scripts/package-check.sh
scripts/abi-check.sh
scripts/fuzz.sh "${QTZ_FUZZ_SECONDS:-60}"
