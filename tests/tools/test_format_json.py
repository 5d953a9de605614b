#!/usr/bin/env python3
"""The JSON formatter: the check fails on a hand-mangled file and names the fix; formatting keeps
the meaning and the comments and is idempotent, on the fixtures and on every file under assets/."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
TOOL = os.path.join(ROOT, "tools", "format_json.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import format_json  # noqa: E402


def run(*args):
    return subprocess.run([sys.executable, TOOL] + list(args), capture_output=True, text=True)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class FormatJson(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="keyhole-format-")
        for name in ("mangled.json", "canonical.json"):
            shutil.copy(os.path.join(HERE, "format_json", name), self.dir)
        self.mangled = os.path.join(self.dir, "mangled.json")
        self.canonical = os.path.join(self.dir, "canonical.json")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_check_names_the_mangled_file_and_the_command_that_fixes_it(self):
        r = run("--check", self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertIn("1 file not in canonical form:", r.stderr)
        self.assertIn(self.mangled, r.stderr)
        self.assertNotIn(self.canonical, r.stderr)
        self.assertIn("fix with: python3 ", r.stderr)
        fix = r.stderr.strip().splitlines()[-1][len("fix with: "):]
        self.assertEqual(subprocess.run(fix, shell=True, cwd=os.getcwd()).returncode, 0)
        self.assertEqual(run("--check", self.dir).returncode, 0)

    def test_formatting_keeps_meaning_and_comments_and_is_idempotent(self):
        before = read(self.mangled)
        self.assertEqual(run(self.mangled).returncode, 0)
        after = read(self.mangled)
        self.assertEqual(format_json.meaning(after), format_json.meaning(before))
        self.assertEqual(format_json.format_text(after), after)
        for comment in ("// A room template as a hand edit", "// metal",
                        "/* the door takes the key */", "// the key hides in the box"):
            self.assertIn(comment, after)
        # Short vectors and small objects on one line; a comment at a line's end stays there.
        self.assertIn('"transform": {"position": [-1.8, 0.5, -2]},', after)
        self.assertIn('"Door:SpriteRenderer": {"sprite": "sprites/common/DoorMetal.svg"}, // metal',
                      after)
        self.assertIn('{"type": "BoxCollider2D", "size": [0.92, 0.4]},', after)
        self.assertEqual(read(self.canonical), format_json.format_text(read(self.canonical)))

    def test_every_asset_file_keeps_its_meaning_and_stays_put(self):
        checked = 0
        for path in format_json.files([os.path.join(ROOT, "assets")]):
            text = read(path)
            once = format_json.canonical(text, path)
            self.assertEqual(format_json.meaning(once), format_json.meaning(text), path)
            self.assertEqual(format_json.format_text(once), once, path)
            checked += 1
        self.assertGreater(checked, 0)

    def test_a_broken_file_is_named_and_left_alone(self):
        broken = os.path.join(self.dir, "broken.json")
        with open(broken, "w", encoding="utf-8") as f:
            f.write('{"name": "A",\n "tag": }\n')
        r = run(broken)
        self.assertEqual(r.returncode, 1)
        self.assertIn(broken + ": line 2: expected a value, found '}'", r.stderr)
        self.assertEqual(read(broken), '{"name": "A",\n "tag": }\n')


if __name__ == "__main__":
    unittest.main()
