#!/usr/bin/env bash
# Builds the API reference from the public headers and docs/ into build/docs/html.
# Any Doxygen warning, such as an undocumented public member, fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
version=$(sed -n 's/^project(qtz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf build/docs && mkdir -p build/docs
QTZ_VERSION=$version QTZ_DOCS_OUTPUT=build/docs doxygen docs/Doxyfile
echo "API reference: build/docs/html/index.html"
