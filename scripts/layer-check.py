#!/usr/bin/env python3
"""Checks that every include of src/ and include/ keeps to the rooms of docs/architecture.md.

The rooms, their folders, the third-party libraries they own, the allowed arrows and the known
exceptions are read from the tables of that page; each public header's room from the HEADERS of
qtz_add_library in the CMake files of src/. Prints each violation as FILE:LINE: INCLUDE: RULE and
a one-line summary; the exit status is 1 on any violation, 0 otherwise.

    scripts/layer-check.py [repository root, default the one holding this script]
"""

import fnmatch
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), ".."))
PAGE = "docs/architecture.md"
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")

violations = []


def violation(where, include, rule):
    violations.append(f"{where}: {include}: {rule}" if include else f"{where}: {rule}")


def read(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


# --- The page's tables ------------------------------------------------------------------------

def table_after(text, title):
    """The rows (lists of cells) of the first table after the heading that starts with title."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if re.match(r"#+\s+" + re.escape(title) + r"\b", line):
            break
    else:
        sys.exit(f"{PAGE}: no section \"{title}\"; the layer check reads its table")
    rows = []
    for line in lines[i + 1:]:
        if line.startswith("|"):
            rows.append([c.strip() for c in line.strip().strip("|").split("|")])
        elif rows or line.startswith("#"):
            break
    if len(rows) < 2:
        sys.exit(f"{PAGE}: the section \"{title}\" has no table")
    return rows[2:]  # past the header and its rule


def names(cell):
    """The names in backticks of a table cell."""
    return re.findall(r"`([^`]+)`", cell)


page = read(PAGE)
folders = {}  # room -> its folder under src/
for row in table_after(page, "Rooms"):
    room, folder = names(row[0])[0], names(row[1])[0].rstrip("/")
    folders[room] = folder

public_arrows, source_arrows = {}, {}
for row in table_after(page, "Allowed arrows"):
    room = names(row[0])[0]
    public_arrows[room] = set(names(row[1]))
    source_arrows[room] = set(names(row[2]))

third_party = []  # (library, rooms that may include it, in their doors, header patterns)
for row in table_after(page, "Third-party libraries"):
    third_party.append((row[0], set(names(row[1])) | set(names(row[2])),
                        row[3].lower() == "yes", names(row[4])))

exceptions = {}  # (file, include) -> used
for row in table_after(page, "Known exceptions"):
    exceptions[(names(row[0])[0], names(row[1])[0])] = False

size_rule = re.search(r"more than ([\d,]+) lines of its own", page)
if not size_rule:
    sys.exit(f"{PAGE}: the rule \"more than N lines of its own\" on a folder's size is missing")
max_folder_lines = int(size_rule.group(1).replace(",", ""))

rooms = set(folders)
if set(public_arrows) != rooms:
    violation(PAGE, None, "the rooms of \"Allowed arrows\" differ from those of \"Rooms\": "
              + ", ".join(sorted(set(public_arrows) ^ rooms)))
for room, targets in list(public_arrows.items()) + list(source_arrows.items()):
    for target in targets - rooms:
        violation(PAGE, None, f"the arrow {room} -> {target} names no room")
for library, seen_by, _, _ in third_party:
    for room in seen_by - rooms:
        violation(PAGE, None, f"{library} is seen by {room}, which is no room")
for room, folder in folders.items():
    if not os.path.isdir(os.path.join(ROOT, folder)):
        violation(PAGE, None, f"the room {room} has no folder {folder}")

# Arrows point down only: the table has no cycle. The first one found is told.
state, cycle = {}, []


def visit(room, path):
    state[room] = "open"
    for target in sorted(public_arrows.get(room, set()) | source_arrows.get(room, set())):
        if state.get(target) == "open" and not cycle:
            cycle.extend(path[path.index(target):] + [target])
        elif target not in state:
            visit(target, path + [target])
    state[room] = "done"


for room in sorted(public_arrows):
    if room not in state:
        visit(room, [room])
if cycle:
    violation(PAGE, None, "the arrows run in a circle: " + " -> ".join(cycle))


def below(room):
    """The rooms whose doors a room's door may include: its arrows, and theirs, on down."""
    seen, todo = set(), list(public_arrows.get(room, ()))
    while todo:
        r = todo.pop()
        if r not in seen:
            seen.add(r)
            todo.extend(public_arrows.get(r, ()))
    return seen


door_may_reach = {r: below(r) | {r} for r in rooms}
source_may_reach = {r: door_may_reach[r].union(*(below(s) | {s} for s in source_arrows.get(r, ())))
                    for r in rooms}

# --- The CMake files: each public header's library, and the links ------------------------------


def cmake_calls(text, command):
    text = re.sub(r"#[^\n]*", "", text)
    return [m.group(1).split() for m in re.finditer(command + r"\s*\(([^)]*)\)", text)]


owner = {}  # path under include/qtz/ -> room
generated = set()  # doors made at configure time, in the build tree
library_folder = {}  # room -> the folder of its qtz_add_library
links = {}  # target -> [(keyword, target)]
aliases = {}
for dirpath, dirnames, filenames in sorted(os.walk(os.path.join(ROOT, "src"))):
    if "CMakeLists.txt" not in filenames:
        continue
    rel_cmake = os.path.relpath(os.path.join(dirpath, "CMakeLists.txt"), ROOT)
    text = read(rel_cmake)
    for args in cmake_calls(text, "qtz_add_library"):
        name, section = args[0], None
        library_folder[name] = os.path.relpath(dirpath, ROOT)
        for arg in args[1:]:
            if arg in ("SOURCES", "HEADERS"):
                section = arg
            elif section == "HEADERS":
                if arg in owner:
                    violation(rel_cmake, None, f"include/qtz/{arg} is a door of both "
                              f"{owner[arg]} and {name}")
                owner.setdefault(arg, name)
    for args in cmake_calls(text, "target_sources"):
        # A header made at configure time, as qtz/Version.h: its library owns it.
        for arg in args:
            m = re.match(r"\$\{PROJECT_BINARY_DIR\}/include/qtz/(.+)", arg)
            if m and args[0].startswith("qtz_"):
                owner[m.group(1)] = args[0][len("qtz_"):]
                generated.add(m.group(1))
    for args in cmake_calls(text, "add_library"):
        if len(args) == 3 and args[1] == "ALIAS":
            aliases[args[0]] = args[2]
    for args in cmake_calls(text, "target_link_libraries"):
        keyword = "PUBLIC"
        for arg in args[1:]:
            if arg in ("PUBLIC", "PRIVATE", "INTERFACE"):
                keyword = arg
                continue
            m = re.fullmatch(r"\$<BUILD_INTERFACE:([^>]+)>", arg)
            links.setdefault(args[0], []).append((keyword, m.group(1) if m else arg))

for room in sorted(rooms - set(library_folder)):
    violation(PAGE, None, f"the room {room} has no qtz_add_library in its folder")
for name, folder in sorted(library_folder.items()):
    if name not in rooms:
        violation(os.path.join(folder, "CMakeLists.txt"), None,
                  f"the library {name} is no room of {PAGE}")
    elif folder != folders[name]:
        violation(os.path.join(folder, "CMakeLists.txt"), None,
                  f"the library {name} is made in {folder}, but its room's folder is "
                  f"{folders[name]}")


def public_closure(target):
    seen, todo = {target}, [target]
    while todo:
        for keyword, linked in links.get(todo.pop(), ()):
            linked = aliases.get(linked, linked)
            if keyword != "PRIVATE" and linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


for room in sorted(rooms & set(library_folder)):
    target = "qtz_" + room
    cmake = os.path.join(folders[room], "CMakeLists.txt")
    public = public_closure(target)
    linked = set().union(*(public_closure(aliases.get(t, t)) for _, t in links.get(target, ())))
    for other in sorted(public_arrows.get(room, ())):
        if "qtz_" + other not in public:
            violation(cmake, None, f"the arrow {room} -> {other} of {PAGE} is no PUBLIC link of "
                      f"{target}")
    for other in sorted(source_arrows.get(room, ())):
        if "qtz_" + other not in linked:
            violation(cmake, None, f"the arrow {room} -> {other} of {PAGE} is no link of {target}")

# --- The files ---------------------------------------------------------------------------------


def room_of(rel):
    best = None
    for room, folder in folders.items():
        if rel.startswith(folder + "/") and (best is None or len(folder) > len(folders[best])):
            best = room
    return best


def files_under(top):
    for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(dirpath, name), ROOT)


def own_library_folder(rel):
    """The folder of the nearest CMakeLists.txt above a source: its target's include directory."""
    folder = os.path.dirname(rel)
    while folder != "src" and not os.path.isfile(os.path.join(ROOT, folder, "CMakeLists.txt")):
        folder = os.path.dirname(folder)
    return folder


sources = list(files_under("src"))
doors = list(files_under("include"))
private_names = {}  # a private header's name as its library includes it -> room
for rel in sources:
    if rel.endswith((".h", ".hpp", ".inl")):
        private_names[os.path.relpath(rel, own_library_folder(rel))] = room_of(rel)

for rel in doors:
    if not rel.startswith("include/qtz/"):
        violation(rel, None, "a public header lies outside include/qtz/")
    elif rel[len("include/qtz/"):] not in owner:
        violation(rel, None, "a public header that no qtz_add_library lists in its HEADERS")
for header, room in sorted(owner.items()):
    if header not in generated and not os.path.isfile(os.path.join(ROOT, "include/qtz", header)):
        violation(os.path.join(folders.get(room, "src"), "CMakeLists.txt"), None,
                  f"the door include/qtz/{header} does not exist")

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
folder_lines = {}
includes_seen = 0
for rel in doors + sources:
    is_door = rel.startswith("include/")
    room = owner.get(rel[len("include/qtz/"):]) if is_door else room_of(rel)
    if room is None:
        if not is_door:
            violation(rel, None, f"a source in no room's folder of {PAGE}")
        continue
    text = read(rel)
    if not is_door:
        folder = os.path.dirname(rel)
        folder_lines[folder] = folder_lines.get(folder, 0) + text.count("\n")
    for m in INCLUDE.finditer(text):
        quote, name = m.groups()
        line = text.count("\n", 0, m.start()) + 1
        where, shown = f"{rel}:{line}", f'#include {quote}{name}{">" if quote == "<" else quote}'
        broken = None
        if name.startswith("qtz/"):
            includes_seen += 1
            target = owner.get(name[len("qtz/"):])
            reach = door_may_reach[room] if is_door else source_may_reach[room]
            if target is None:
                broken = "no door of that name: a public header is a HEADERS entry under include/qtz/"
            elif target not in reach:
                allowed = ", ".join(sorted(reach - {room})) or "nothing"
                kind = "its door" if is_door else "it"
                broken = (f"{room} may not include {target} (allowed from {kind}: {allowed}; "
                          f"{PAGE}, Allowed arrows)")
        elif quote == '"' or name in private_names:
            includes_seen += 1
            if is_door:
                broken = "a public header includes only public headers, by their qtz/ path"
            else:
                library = own_library_folder(rel)
                stem = os.path.splitext(os.path.basename(rel))[0]
                found = any(
                    os.path.isfile(p) and os.path.commonpath([p, os.path.join(ROOT, library)])
                    == os.path.join(ROOT, library)
                    for p in (os.path.normpath(os.path.join(ROOT, os.path.dirname(rel), name)),
                              os.path.normpath(os.path.join(ROOT, library, name))))
                if found or name == stem + ".moc":  # the moc file made for this source
                    pass
                elif name in private_names and private_names[name] != room:
                    broken = (f"a private header of {private_names[name]}: only its own library "
                              f"sees it")
                else:
                    broken = f"no private header of that name in {library}"
        else:
            for library, seen_by, in_door, patterns in third_party:
                if not any(fnmatch.fnmatchcase(name, p) for p in patterns):
                    continue
                if room not in seen_by:
                    broken = (f"{library} is seen only by {', '.join(sorted(seen_by))} "
                              f"({PAGE}, Third-party libraries)")
                elif is_door and not in_door:
                    broken = (f"{library} stays out of the doors: {room} links it privately "
                              f"({PAGE}, Third-party libraries)")
        if broken:
            if (rel, name) in exceptions:
                exceptions[(rel, name)] = True
            else:
                violation(where, shown, broken)

for (rel, name), used in exceptions.items():
    if not used:
        violation(PAGE, None, f"the known exception {rel} -> {name} no longer happens: remove its row")
for folder, lines in sorted(folder_lines.items()):
    if lines > max_folder_lines:
        violation(folder, None, f"{lines} lines of its own, more than {max_folder_lines:,}: split "
                  f"the room by job")

for v in violations:
    print(v)
summary = (f"{len(rooms)} rooms, {len(doors)} public headers, {len(sources)} sources, "
           f"{includes_seen} includes of the pack, {len(exceptions)} known exception"
           f"{'' if len(exceptions) == 1 else 's'}")
if violations:
    print(f"layer-check: {len(violations)} violation{'' if len(violations) == 1 else 's'} "
          f"({summary})")
    sys.exit(1)
print(f"layer-check: no violations ({summary})")
