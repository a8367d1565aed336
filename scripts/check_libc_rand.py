#!/usr/bin/env python3
"""Fails when a project object or library references the C library's generator.

Usage: check-libc-rand [--build-dir DIR] [--nm NM]

The engine's formulas depend on its own generator (Kest::Rand, Kest::Random):
glibc's rand, srand, random and rand_r give other values and ranges. Every
object file (*.o), static library (*.a) and shared library (*.so) below the
build folder is read with nm; each undefined reference to one of those
functions is printed with the file (and archive member) that makes it, and the
check exits with status 1 when there is any. The random-number benchmark's
object calls rand on purpose, as its peer, and is the one file exempt.
"""

import argparse
import os
import re
import subprocess
import sys

FORBIDDEN = {"rand", "srand", "random", "rand_r"}
# Objects the build makes of bench/RandomBench.cpp, and only those.
EXEMPT = re.compile(r"(^|/)bench/CMakeFiles/[^/]+\.dir/RandomBench\.cpp\.o$")
# CMake's own probes of the compiler, not project code.
SKIPPED_FOLDER = re.compile(r"^(\d+\.\d+[^/]*|CMakeScratch|CMakeTmp)$")
EXTENSIONS = (".o", ".a", ".so")


def binaries(build_dir):
    for folder, subfolders, files in os.walk(build_dir):
        subfolders[:] = sorted(s for s in subfolders if not SKIPPED_FOLDER.match(s))
        for name in sorted(files):
            if name.endswith(EXTENSIONS):
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    yield os.path.relpath(path, build_dir).replace(os.sep, "/")


def references(nm, build_dir, paths):
    """Yields (file, symbol) for every forbidden undefined symbol in the files."""
    batch = 200
    for start in range(0, len(paths), batch):
        chunk = paths[start:start + batch]
        result = subprocess.run([nm, "-A", "-P", "-u"] + chunk, cwd=build_dir,
                                capture_output=True, text=True)
        if result.returncode != 0:
            # An object without symbols is no fault; anything else nm says is.
            errors = [e for e in result.stderr.splitlines() if e.strip() and not e.endswith("no symbols")]
            if errors:
                raise SystemExit(f"check-libc-rand: {nm} failed: {errors[0]}")
        for line in result.stdout.splitlines():
            # "file: symbol U" or "archive[member]: symbol U"; a shared
            # library's references carry a version ("rand@GLIBC_2.2.5").
            head, _, rest = line.rpartition(": ")
            fields = rest.split()
            if not head or not fields:
                continue
            symbol = fields[0].split("@")[0]
            if symbol in FORBIDDEN:
                yield head, symbol


def check(build_dir, nm):
    paths = [p for p in binaries(build_dir) if not EXEMPT.search(p)]
    problems = sorted(set(f"{where}: references libc {symbol}" for where, symbol in references(nm, build_dir, paths)))
    return problems, len(paths)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.getcwd())
    parser.add_argument("--nm", default="nm")
    args = parser.parse_args()
    problems, count = check(os.path.abspath(args.build_dir), args.nm)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-libc-rand: {len(problems)} reference(s) to the C library's generator; "
              "use Kest::Rand, a Kest::RandGenerator or Kest::Random", file=sys.stderr)
        return 1
    if count == 0:
        print(f"check-libc-rand: no objects below {args.build_dir}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
