#!/usr/bin/env bash
# Builds the API reference from the public headers and docs/ into build/docs/html
# (QTZ_DOCS_OUTPUT names another folder). Any Doxygen warning, such as an undocumented
# public member, fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
version=$(sed -n 's/^project(qtz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
output=${QTZ_DOCS_OUTPUT:-build/docs}
rm -rf "$output" && mkdir -p "$output"
QTZ_VERSION=$version QTZ_DOCS_OUTPUT=$output doxygen docs/Doxyfile
echo "API reference: $output/html/index.html"
