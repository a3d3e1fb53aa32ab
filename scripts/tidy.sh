#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the C++ sources changed since the
# newest release tag (every source without one), with the compile commands of BUILD
# (default build/sanitize). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/sanitize}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json" >&2; exit 1; }
base=$(git describe --tags --abbrev=0 --match 'v*' 2>/dev/null || true)
if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'app/*.cpp' \
    'render/*.cpp' 'view/*.cpp')
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'app/*.cpp' 'render/*.cpp' 'view/*.cpp')
fi
# Sources that are not compiled in this configuration (the Designer plugin without Qt's
# Designer parts, say) have no commands to check them with.
mapfile -t files < <(for f in "${files[@]}"; do
  grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"; done)
echo "tidy: ${#files[@]} sources changed since ${base:-the start}"
[ ${#files[@]} -eq 0 ] && exit 0
status=0
output=$(printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>&1) ||
  status=$?
grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' \
  <<<"$output" || true
exit $status
