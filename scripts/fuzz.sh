#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs the fuzzer finds go to <build>/found/<target> and crashes to <build>/crashes/; the
# committed seeds stay untouched. QTZ_FUZZ_BUILD names the build directory (default build/fuzz)
# and QTZ_FUZZ_FLAGS adds libFuzzer flags, such as -jobs=8 for a long campaign.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
build=$(realpath -m "${QTZ_FUZZ_BUILD:-build/fuzz}")
seconds=${1:-60}
shift || true

scripts/deps.sh clang libclang-rt-14-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQTZ_FUZZ=ON -DQTZ_BUILD_HOST=OFF -DQTZ_BUILD_TESTS=OFF -DQTZ_BUILD_BENCH=OFF
cmake --build "$build"

shopt -s nullglob
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
cd "$build" # libFuzzer writes the logs of -jobs to the working directory
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  found="$build/found/$target"
  mkdir -p "$found"
  echo "== $target: $seconds s"
  # shellcheck disable=SC2086
  "$build/fuzz/$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" ${QTZ_FUZZ_FLAGS:-} \
    "$found" "$root/fuzz/corpus/${target%_fuzz}"
done
