#!/usr/bin/env python3
"""The libc generator check must fail on objects that call it and pass on the build.

Usage: check_libc_rand_test.py [BUILD_DIR]

Fixture objects are compiled by the project's compiler ($CXX, else c++) and
read with $NM (else nm). With a build folder, the project's own objects are
checked as well.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECK = os.path.join(SCRIPTS, "check_libc_rand.py")
CXX = os.environ.get("CXX") or "c++"
NM = os.environ.get("NM") or "nm"
AR = os.environ.get("AR") or "ar"
BUILD_DIR = None


def run_check(build_dir):
    result = subprocess.run([sys.executable, CHECK, "--build-dir", build_dir, "--nm", NM],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class FixtureTree:
    """A folder laid out like a build folder, with objects compiled from small sources."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="check-libc-rand-")

    def compile(self, path, source):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        source_path = full + ".cpp"
        with open(source_path, "w", encoding="utf-8") as out:
            out.write(source)
        subprocess.run([CXX, "-std=c++20", "-O1", "-c", source_path, "-o", full], check=True)
        os.remove(source_path)
        return full

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


# A clean object: the engine's own generator names must not be mistaken for libc's.
CLEAN = """
#include <cstdint>
namespace Kest { int Rand(); void SRand(uint32_t); }
int random_value() { return Kest::Rand(); }
void Seed() { Kest::SRand(7); }
"""


class CheckLibcRandTests(unittest.TestCase):
    def setUp(self):
        self.tree = FixtureTree()
        self.tree.compile("engine/core/CMakeFiles/KestCore.dir/Clean.cpp.o", CLEAN)

    def tearDown(self):
        self.tree.remove()

    def test_clean_objects_pass(self):
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 0, output)

    def test_each_libc_generator_call_fails_naming_object_and_function(self):
        cases = [
            ("rand", "#include <cstdlib>\nint Draw() { return std::rand(); }\n"),
            ("srand", "#include <cstdlib>\nvoid Seed(unsigned s) { std::srand(s); }\n"),
            ("random", "#include <stdlib.h>\nlong Draw() { return random(); }\n"),
            ("rand_r", "#include <stdlib.h>\nint Draw(unsigned* s) { return rand_r(s); }\n"),
        ]
        for symbol, source in cases:
            with self.subTest(symbol=symbol):
                path = "game/app/CMakeFiles/KestGame_app.dir/Uses.cpp.o"
                full = self.tree.compile(path, source)
                status, output = run_check(self.tree.root)
                self.assertEqual(status, 1, output)
                self.assertIn(f"{path}: references libc {symbol}", output)
                os.remove(full)

    def test_a_library_member_is_named(self):
        obj = self.tree.compile("objects/Dice.cpp.o", "#include <cstdlib>\nint Roll() { return std::rand() % 6; }\n")
        subprocess.run([AR, "rcs", os.path.join(self.tree.root, "libKestDice.a"), obj], check=True)
        os.remove(obj)
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 1, output)
        self.assertIn("libKestDice.a[Dice.cpp.o]: references libc rand", output)

    def test_only_the_random_benchmark_object_is_exempt(self):
        peer = "#include <cstdlib>\nint Peer() { return std::rand(); }\n"
        self.tree.compile("bench/CMakeFiles/bench_random.dir/RandomBench.cpp.o", peer)
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 0, output)
        self.tree.compile("bench/CMakeFiles/bench_json.dir/JsonBench.cpp.o", peer)
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 1, output)
        self.assertIn("JsonBench.cpp.o: references libc rand", output)
        self.assertNotIn("RandomBench", output)

    def test_an_empty_folder_is_an_error(self):
        empty = tempfile.mkdtemp(prefix="check-libc-rand-empty-")
        try:
            status, _ = run_check(empty)
            self.assertNotEqual(status, 0)
        finally:
            shutil.rmtree(empty, ignore_errors=True)


class ProjectTests(unittest.TestCase):
    def test_the_build_uses_only_the_engines_generators(self):
        if not BUILD_DIR:
            self.skipTest("no build folder given")
        status, output = run_check(BUILD_DIR)
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        BUILD_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
