#!/usr/bin/env python3
"""Checks that every project include runs down the layer table of docs/design.md.

Usage: check-layers [--root DIR]

Each row of the table names a layer number, a library and the folders (or
single files) it holds; the longest matching entry decides a file's row. A file
may include headers of its own library and of lower layers. Tests (files below a
tests/ folder) follow the rule of the folder they test and may also include the
shared test support. Prints one line per broken rule, with file and line, and
exits with status 1 when there is any.
"""

import argparse
import os
import re
import sys

SOURCE_ROOTS = ("engine", "platform", "game", "storeutils", "testsupport", "bench", "fuzz")
SOURCE_EXTENSIONS = (".h", ".hpp", ".c", ".cpp")
TEST_SUPPORT = "testsupport"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*([A-Za-z0-9_]+)\s*\|(.*)\|\s*$")


class Layer:
    def __init__(self, number, library):
        self.number = number
        self.library = library

    def __str__(self):
        return f"layer {self.number} {self.library}"


def read_table(design_path):
    """Maps each folder or file of the table to its layer."""
    entries = {}
    in_section = False
    with open(design_path, encoding="utf-8") as design:
        for line in design:
            if line.startswith("## "):
                in_section = line.strip() == "## Layers"
                continue
            if not in_section:
                continue
            match = ROW.match(line)
            if not match:
                continue
            layer = Layer(int(match.group(1)), match.group(2))
            for entry in re.findall(r"`([^`]+)`", match.group(3)):
                entries[entry.strip("/")] = layer
    if not entries:
        raise SystemExit(f"check-layers: no layer table under '## Layers' in {design_path}")
    return entries


def layer_of(path, entries):
    """The layer of the longest entry that is the path or one of its folders."""
    best = None
    for entry, layer in entries.items():
        if path == entry or path.startswith(entry + "/"):
            if best is None or len(entry) > len(best[0]):
                best = (entry, layer)
    return best[1] if best else None


def tested_path(path):
    """A test file counts as part of the folder its tests/ folder sits in."""
    parts = path.split("/")
    if "tests" in parts:
        return "/".join(parts[: parts.index("tests")]) + "/" + parts[-1]
    return path


def source_files(root):
    for top in SOURCE_ROOTS:
        base = os.path.join(root, top)
        for folder, subfolders, files in os.walk(base):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes_of(root, path):
    """The project includes of a file, as (line number, included path)."""
    found = []
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if match and match.group(1).split("/")[0] in SOURCE_ROOTS:
                    found.append((number, match.group(1)))
    except OSError:
        pass
    return found


def support_reach(root, path, entries, memo, visiting=None):
    """The highest layer a test-support file pulls in through its includes; 0 for none."""
    if path in memo:
        return memo[path]
    visiting = visiting or set()
    if path in visiting:
        return 0
    visiting.add(path)
    reach = 0
    for _, target in includes_of(root, path):
        if target.startswith(TEST_SUPPORT + "/"):
            reach = max(reach, support_reach(root, target, entries, memo, visiting))
        else:
            layer = layer_of(tested_path(target), entries)
            reach = max(reach, layer.number if layer else 0)
    memo[path] = reach
    return reach


def check(root):
    entries = read_table(os.path.join(root, "docs", "design.md"))
    reach_memo = {}
    problems = []
    for path in source_files(root):
        is_test = "/tests/" in path or path.startswith("tests/")
        own = layer_of(tested_path(path), entries)
        if own is None:
            problems.append(f"{path}:1: the folder is not in the layer table of docs/design.md")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target.split("/")[0] not in SOURCE_ROOTS:
                    continue  # relative to the including file, or outside the project
                if is_test and target.startswith(TEST_SUPPORT + "/"):
                    # Test support serves every layer, but only with what that layer may see.
                    reach = support_reach(root, target, entries, reach_memo)
                    if reach > own.number:
                        problems.append(f"{path}:{number}: includes {target}, which pulls in layer {reach}, "
                                        f"from {own}: test support may not climb the layer table either")
                    continue
                if "/tests/" in target and not is_test:
                    problems.append(f"{path}:{number}: includes test code {target}")
                    continue
                theirs = layer_of(tested_path(target), entries)
                if theirs is None:
                    problems.append(f"{path}:{number}: includes {target}, which is not in the layer table")
                elif theirs.number > own.number:
                    problems.append(f"{path}:{number}: includes {target} ({theirs}) from {own}: "
                                    "an include may not climb the layer table")
                elif theirs.number == own.number and theirs.library != own.library:
                    problems.append(f"{path}:{number}: includes {target} ({theirs}) from {own}: "
                                    "one layer, two libraries")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    problems = check(args.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layer table of docs/design.md", file=sys.stderr)
        return 1
    print("check-layers: every include follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
