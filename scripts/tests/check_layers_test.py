#!/usr/bin/env python3
"""The layer check must fail on every kind of climbing include and pass on the project."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(SCRIPTS)
CHECK = os.path.join(SCRIPTS, "check_layers.py")


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout


class PlantedTree:
    """A small tree with the project's own layer table and a few legal files."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="check-layers-")
        os.makedirs(os.path.join(self.root, "docs"))
        shutil.copy(os.path.join(ROOT, "docs", "design.md"), os.path.join(self.root, "docs", "design.md"))
        self.write("engine/core/Object.h", "#pragma once\n")
        self.write("engine/ui/Widget.h", '#pragma once\n#include "engine/core/Object.h"\n#include <vector>\n')
        self.write("engine/ui/Widget.cpp", '#include "engine/ui/Widget.h"\n#include "Widget.h"\n')
        self.write("game/app/Game.h", '#pragma once\n#include "engine/ui/Widget.h"\n#include "platform/linux/Clipboard.h"\n')
        self.write("platform/linux/Clipboard.h", '#pragma once\n#include "engine/core/Object.h"\n')
        self.write("engine/ui/tests/WidgetTests.cpp",
                   '#include "engine/ui/Widget.h"\n#include "testsupport/TempDir.h"\n#include "engine/ui/tests/Rig.h"\n')
        self.write("engine/ui/tests/Rig.h", '#pragma once\n')
        self.write("testsupport/TempDir.h", '#pragma once\n#include "engine/core/Object.h"\n')
        # Test support that only platform tests may use.
        self.write("testsupport/FakeClipboard.h", '#pragma once\n#include "testsupport/TempDir.h"\n'
                   '#include "platform/linux/Clipboard.h"\n')
        self.write("platform/linux/tests/ClipboardTests.cpp", '#include "testsupport/FakeClipboard.h"\n')

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class CheckLayersTests(unittest.TestCase):
    def setUp(self):
        self.tree = PlantedTree()

    def tearDown(self):
        self.tree.remove()

    def test_legal_tree_passes(self):
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 0, output)

    def test_each_planted_fault_fails_naming_file_line_and_rule(self):
        cases = [
            # (file, text, expected piece of the report)
            ("engine/core/Log.cpp", '#include "engine/core/Object.h"\n#include "engine/ui/Widget.h"\n',
             "engine/core/Log.cpp:2: includes engine/ui/Widget.h (layer 4 KestUI) from layer 1 KestCore"),
            ("engine/ui/Button.cpp", '#include "game/app/Game.h"\n', "engine/ui/Button.cpp:1: includes game/app/Game.h"),
            ("engine/resources/Sound.cpp", '  #  include "platform/linux/Clipboard.h"\n',
             "engine/resources/Sound.cpp:1: includes platform/linux/Clipboard.h"),
            ("platform/linux/Input.cpp", '#include "game/app/Game.h"\n', "platform/linux/Input.cpp:1:"),
            ("game/app/Root.cpp", '#include "game/modes/Mode.h"\n', "game/app/Root.cpp:1: includes game/modes/Mode.h"),
            ("engine/ui/tests/ButtonTests.cpp", '#include "game/app/Game.h"\n', "engine/ui/tests/ButtonTests.cpp:1:"),
            ("engine/ui/Rigged.cpp", '#include "engine/ui/tests/Rig.h"\n', "includes test code engine/ui/tests/Rig.h"),
            ("engine/core/tests/LogTests.cpp", '#include "testsupport/FakeClipboard.h"\n',
             "includes testsupport/FakeClipboard.h, which pulls in layer 6"),
            ("engine/gadgets/Gadget.cpp", '#include "engine/core/Object.h"\n', "engine/gadgets/Gadget.cpp:1: the folder is not in the layer table"),
            ("engine/ui/Strange.cpp", '#include "game/unknown/Thing.h"\n', "which is not in the layer table"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                self.tree.write(path, text)
                status, output = run_check(self.tree.root)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)
                os.remove(os.path.join(self.tree.root, path))
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 0, output)

    def test_the_command_runs_under_every_shell(self):
        # People call scripts as `bash scripts/...`; the command must not be read as shell code.
        wrapper = os.path.join(SCRIPTS, "check-layers")
        self.tree.write("engine/core/Log.cpp", '#include "engine/ui/Widget.h"\n')
        for launcher in (["bash", wrapper], ["sh", wrapper], [wrapper]):
            with self.subTest(launcher=launcher[0]):
                result = subprocess.run(launcher + ["--root", self.tree.root], capture_output=True, text=True)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("engine/core/Log.cpp:1: includes engine/ui/Widget.h", result.stdout)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)

    def test_a_file_entry_outranks_its_folder(self):
        # The program's entry is the one file of its folder that may reach the game.
        self.tree.write("platform/uwp/Main.cpp", '#include "game/app/Game.h"\n')
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 0, output)
        self.tree.write("platform/uwp/App.cpp", '#include "game/app/Game.h"\n')
        status, output = run_check(self.tree.root)
        self.assertEqual(status, 1, output)

    def test_missing_table_is_an_error(self):
        with open(os.path.join(self.tree.root, "docs", "design.md"), "w", encoding="utf-8") as design:
            design.write("# Design\n\nNo table here.\n")
        status, _ = run_check(self.tree.root)
        self.assertNotEqual(status, 0)


class ProjectTests(unittest.TestCase):
    def test_the_project_follows_its_layer_table(self):
        status, output = run_check(ROOT)
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
