#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQTZ_SANITIZE=ON
cmake --build build/sanitize
QT_QPA_PLATFORM=offscreen ctest --test-dir build/sanitize --output-on-failure --timeout 900 "$@"
