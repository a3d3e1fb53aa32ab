#!/usr/bin/env bash
# Checks that the shared libraries keep the binary interface of the previous release.
#   scripts/abi-check.sh [TAG]
# The baseline is TAG, or else the newest release tag v* that is an ancestor of HEAD. The
# baseline's sources (from git archive) and the working tree are each built shared, with debug
# information and without the programs, and installed into build/abi/<tag>/prefix and
# build/abi/current/prefix. The baseline's build is kept and made again only when it is
# missing. abidiff (libabigail) then compares each library of the baseline with the library of
# the same name in the working tree, on what the installed headers declare and nothing else:
#   - types: --headers-dir1/--headers-dir2 leave out changes to types that the installed
#     headers do not define, such as Qt's, the standard library's and the libraries' own
#     internal classes;
#   - functions and variables: a symbol counts when clang, reading one file that includes
#     every installed header, finds it declared there (in namespace qtz); every other exported
#     symbol (members of internal classes, helpers, inline code of Qt and the standard library
#     compiled into a library) is dropped through a generated suppression file.
# Added functions and variables and new libraries are information. A removed or changed
# function or variable, a changed type layout, a new vtable entry, a changed SONAME or a
# library that is gone is a break: the library's full abidiff report is printed and the
# script exits 1. When the major version in CMakeLists.txt is higher than the baseline's, the
# breaks are intended: they are reported and the script exits 0. Without a release tag (a
# shallow or tagless clone) it says so and exits 0; it fetches nothing. The reports stay in
# build/abi/report/. CMAKE_BUILD_PARALLEL_LEVEL sets the jobs of the builds and how many abidiff
# runs at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/abi-check.sh [TAG]   (default: the newest release tag v* before HEAD)" >&2
  exit 2
}
[ $# -le 1 ] || usage
case ${1:-} in -*) usage ;; esac

if [ $# -eq 1 ]; then
  tag=$1
  git rev-parse -q --verify "refs/tags/$tag^{commit}" >/dev/null ||
    { echo "abi: there is no tag '$tag' in this clone (git tag -l lists them)" >&2; exit 2; }
elif ! tag=$(git describe --tags --abbrev=0 --match 'v*' 2>/dev/null); then
  echo "abi: SKIPPED: no release tag v* is an ancestor of HEAD (a shallow or tagless clone?), so" \
    "there is no release to compare with; fetch the tags to run this check"
  exit 0
fi

scripts/deps.sh abigail-tools clang
abi=build/abi
base_dir=$abi/${tag//\//-}
current_dir=$abi/current
report=$abi/report
options=(-G Ninja -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTZ_BUILD_SAMPLE=OFF
  -DQTZ_BUILD_RENDER=OFF -DQTZ_BUILD_VIEW=OFF -DQTZ_BUILD_TESTS=OFF -DQTZ_BUILD_BENCH=OFF)

version_of() { sed -n 's/^project(qtz VERSION \([0-9.]*\).*/\1/p' "$1"; }

# build SOURCE DIR: builds the libraries of SOURCE in DIR/build and installs them afresh into
# DIR/prefix.
build() {
  local source=$1 dir=$2
  mkdir -p "$dir"
  if ! {
    cmake -S "$source" -B "$dir/build" "${options[@]}" && cmake --build "$dir/build" &&
      rm -rf "$dir/prefix" && cmake --install "$dir/build" --prefix "$dir/prefix"
  } >"$dir/build.log" 2>&1; then
    tail -n 30 "$dir/build.log" >&2
    echo "abi: building $source failed; the whole log is $dir/build.log" >&2
    exit 1
  fi
}

# public_symbols DIR: writes DIR/public, the demangled names of the functions and variables
# that the headers installed in DIR/prefix declare, one a line, as clang reads them.
public_symbols() {
  local dir=$1 include=$1/prefix/include qt
  (cd "$include" && find qtz -name '*.h' | sort | sed 's|.*|#include <&>|') >"$dir/headers.cpp"
  # The headers of the Qt host include Qt's.
  qt=$(pkg-config --cflags Qt6Widgets)
  # shellcheck disable=SC2086 # the flags are words
  if ! clang++ -std=c++20 -fPIC -fsyntax-only -Xclang -ast-dump=json -Xclang -ast-dump-filter=qtz \
    -I "$include" $qt "$dir/headers.cpp" >"$dir/headers.json" 2>"$dir/headers.log"; then
    cat "$dir/headers.log" >&2
    echo "abi: clang could not read the headers installed in $include" >&2
    exit 1
  fi
  sed -n 's/^ *"mangledName": "\(_Z[^"]*\)".*/\1/p' "$dir/headers.json" | sort -u | c++filt |
    sort -u >"$dir/public"
  rm "$dir/headers.json"
  [ -s "$dir/public" ] || { echo "abi: clang found no declaration in $include" >&2; exit 1; }
}

# symbols LIBRARY OUT: the symbols LIBRARY exports, as NM-TYPE<tab>MANGLED<tab>DEMANGLED lines.
symbols() {
  nm -D --defined-only "$1" | awk 'NF == 3 { print $2 "\t" $3 }' | sort -t $'\t' -k2,2 -u >"$2.nm"
  paste "$2.nm" <(cut -f2 "$2.nm" | c++filt) >"$2"
  rm "$2.nm"
}

# libraries DIR: the library files installed in DIR/prefix, name<tab>path a line.
libraries() {
  find "$1/prefix" -name 'libqtz_*.so.*.*.*' -type f | sort |
    while read -r path; do printf '%s\t%s\n' "$(basename "${path%%.so.*}")" "$path"; done
}

# count WHAT KIND: the number before KIND (Removed, Changed, Added) in abidiff's summary line of
# WHAT (Functions, Variables) in $report/$name.abidiff, 0 without one.
count() {
  local n
  n=$(sed -n "s/^$1 changes summary:.* \([0-9][0-9]*\) $2.*/\1/p" "$report/$name.abidiff" | head -1)
  echo "${n:-0}"
}

# counted N PLURAL: "N PLURAL", or with the singular for 1 ("1 function", "1 new vtable entry").
counted() {
  local word=$2
  [ "$1" -eq 1 ] && word=$(sed 's/ies$/y/; s/s$//' <<<"$word")
  echo "$1 $word"
}

soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }

# The baseline, built once from its own sources.
commit=$(git rev-parse "$tag^{commit}")
if [ "$(cat "$base_dir/commit" 2>/dev/null)" = "$commit" ]; then
  echo "abi: $tag's libraries as built before in $base_dir"
else
  echo "abi: building $tag's libraries in $base_dir (kept for the next runs)"
  rm -rf "$base_dir"
  mkdir -p "$base_dir"
  git archive --prefix=src/ "$tag" | tar -x -C "$base_dir" ||
    { echo "abi: git archive $tag failed: this clone lacks its sources" >&2; exit 1; }
  build "$base_dir/src" "$base_dir"
  public_symbols "$base_dir"
  echo "$commit" >"$base_dir/commit"
fi
echo "abi: building the working tree's libraries in $current_dir"
build . "$current_dir"
public_symbols "$current_dir"

base_version=$(version_of "$base_dir/src/CMakeLists.txt")
current_version=$(version_of CMakeLists.txt)
if [ -z "$base_version" ] || [ -z "$current_version" ]; then
  echo "abi: no project(qtz VERSION ...) in CMakeLists.txt of $tag or of the working tree" >&2
  exit 1
fi
echo "abi: the working tree, version $current_version, against $tag, version $base_version"

rm -rf "$report"
mkdir -p "$report"
declare -A current_libraries=() base_libraries=()
while IFS=$'\t' read -r name path; do
  current_libraries[$name]=$path
done < <(libraries "$current_dir")
while IFS=$'\t' read -r name path; do
  base_libraries[$name]=$path
done < <(libraries "$base_dir")
compared=${#base_libraries[@]} broken=0 lines=() failing=() pairs=()
for name in "${!base_libraries[@]}"; do
  symbols "${base_libraries[$name]}" "$report/$name.base.symbols"
  if [ -n "${current_libraries[$name]:-}" ]; then
    pairs+=("$name")
    continue
  fi
  # A program linked against it does not start. Its report tells where its public symbols are
  # now, and lists those that no library exports.
  broken=$((broken + 1))
  failing+=("$report/$name.removed")
  if [ ! -f "$report/all.current.symbols" ]; then
    for other in "${!current_libraries[@]}"; do
      symbols "${current_libraries[$other]}" "$report/$other.current.symbols"
      sed "s/^/$other\t/" "$report/$other.current.symbols"
    done >"$report/all.current.symbols"
  fi
  awk -F '\t' -v name="$name" -v tag="$tag" '
    FILENAME == ARGV[1] { public[$0]; next }
    FILENAME == ARGV[2] { where[$3] = $1; next }
    $2 !~ /^_Z(T|GV)/ && $3 in public {
      total++
      if ($2 in where) { moved[where[$2]]++; kept++ } else gone[++lost] = $3
    }
    END {
      printf "%s of %s is not installed by the working tree:", name, tag
      printf " a program linked against it does not start.\n"
      printf "Of its %d public symbols, %d are exported by other libraries now:\n", total, kept
      for (library in moved) printf "  %s: %d\n", library, moved[library] | "sort"
      close("sort")
      printf "and %d by none:\n", lost
      for (i = 1; i <= lost; i++) printf "  %s\n", gone[i]
      printf "%d %d %d\n", total, kept, lost > "/dev/stderr"
    }' "$base_dir/public" "$report/all.current.symbols" "$report/$name.base.symbols" \
    >"$report/$name.removed" 2>"$report/$name.counts"
  read -r public kept lost <"$report/$name.counts"
  line="REMOVED  $name: not installed by the working tree; of its $public public symbols,"
  lines+=("$line $kept are exported by other libraries now, $lost by none")
done

# The pairs, compared as many at once as the build runs jobs, the largest library first.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
mapfile -t pairs < <(for name in "${pairs[@]}"; do
  printf '%s\t%s\n' "$(stat -c %s "${base_libraries[$name]}")" "$name"; done | sort -rn | cut -f2)
for name in "${pairs[@]}"; do
  [ -f "$report/$name.current.symbols" ] ||
    symbols "${current_libraries[$name]}" "$report/$name.current.symbols"
  # Dropped: what the baseline's headers do not declare, and of the symbols new in the working
  # tree what its headers do not declare. Names the compiler makes (vtables, type information,
  # thunks, guards) have no debug information of their own: --no-unreferenced-symbols leaves
  # them out.
  awk -F '\t' '
    FILENAME == ARGV[1] { base_public[$0]; next }
    FILENAME == ARGV[2] { current_public[$0]; next }
    FILENAME == ARGV[3] { in_base[$2]; if (!($3 in base_public)) drop($1, $2); next }
    !($2 in in_base) && !($3 in current_public) { drop($1, $2) }
    function drop(type, symbol) {
      if (symbol ~ /^_Z(T|GV)/) return
      printf "[suppress_%s]\n", (type ~ /^[TtWwi]$/ ? "function" : "variable")
      printf "  symbol_name = %s\n  drop = yes\n\n", symbol
    }' "$base_dir/public" "$current_dir/public" "$report/$name.base.symbols" \
    "$report/$name.current.symbols" >"$report/$name.suppr"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (
    status=0
    abidiff --no-default-suppression --fail-no-debug-info --no-unreferenced-symbols \
      --headers-dir1 "$base_dir/prefix/include" --headers-dir2 "$current_dir/prefix/include" \
      --suppressions "$report/$name.suppr" \
      "${base_libraries[$name]}" "${current_libraries[$name]}" >"$report/$name.abidiff" 2>&1 ||
      status=$?
    echo "$status" >"$report/$name.status"
  ) &
done
wait

for name in "${pairs[@]}"; do
  status=$(cat "$report/$name.status")
  if [ $((status & 3)) -ne 0 ]; then
    cat "$report/$name.abidiff" >&2
    echo "abi: abidiff could not compare the two $name (status $status)" >&2
    exit 1
  fi
  public=$(awk -F '\t' 'FILENAME == ARGV[1] { public[$0]; next }
    $2 !~ /^_Z(T|GV)/ && $3 in public' "$base_dir/public" "$report/$name.base.symbols" | wc -l)
  problems=() added=()
  for what in Functions Variables; do
    for kind in Removed Changed; do
      n=$(count $what $kind)
      [ "$n" -eq 0 ] || problems+=("$(counted "$n" "${what,,}") ${kind,,}")
    done
    n=$(count $what Added)
    [ "$n" -eq 0 ] || added+=("$(counted "$n" "${what,,}") added")
  done
  n=$(grep -c 'adds a new entry to the vtable' "$report/$name.abidiff" || true)
  [ "$n" -eq 0 ] || problems+=("$(counted "$n" "new vtable entries")")
  base_soname=$(soname "${base_libraries[$name]}")
  current_soname=$(soname "${current_libraries[$name]}")
  [ "$base_soname" = "$current_soname" ] || problems+=("SONAME $base_soname -> $current_soname")
  if [ ${#problems[@]} -gt 0 ]; then
    broken=$((broken + 1))
    failing+=("$report/$name.abidiff")
    lines+=("CHANGED  $name: $(printf '%s, ' "${problems[@]}" "${added[@]}" | sed 's/, $//')")
  else
    lines+=("ok       $name: $(printf '%s, ' "$public public symbols kept" "${added[@]}" | sed 's/, $//')")
  fi
done
for name in "${!current_libraries[@]}"; do
  [ -n "${base_libraries[$name]:-}" ] || lines+=("new      $name: not in $tag")
done

printf '%s\n' "${lines[@]}" | sort -b -k2,2
[ ${#failing[@]} -eq 0 ] || mapfile -t failing < <(printf '%s\n' "${failing[@]}" | sort)
for file in "${failing[@]}"; do
  echo
  echo "--- $(basename "${file%.*}"), $tag -> the working tree ($file):"
  cat "$file"
done
echo
if [ "$broken" -eq 0 ]; then
  echo "abi: ok: the working tree keeps the binary interface of $tag in all $compared libraries"
elif [ "${current_version%%.*}" -gt "${base_version%%.*}" ]; then
  echo "abi: ok: $broken of $compared libraries break the binary interface of $tag, as the new" \
    "major version $current_version over $base_version allows"
else
  echo "abi: FAILED: $broken of $compared libraries break the binary interface of $tag; keep it," \
    "or raise the major version in CMakeLists.txt over $base_version (CONTRIBUTING.md)"
  exit 1
fi
