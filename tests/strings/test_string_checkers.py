"""Runs the string checkers on a copy of the tables with one fault planted at a time.

Each checker must pass the tables as they stand and report each planted fault (and exit with 1)
without stalling; the shared field splitter must split lines as the game's loader does.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TOOLS = os.path.join(ROOT, "tools")
ICONS = os.environ.get("ZELK_EMBLEMS") or os.path.join(
    TOOLS, "art", "node_modules", "@iconify-json", "game-icons", "icons.json")
CHECKERS = {"book": "check_book_strings.py", "character": "check_character_strings.py"}

sys.path.insert(0, TOOLS)
from strings.table import split_fields  # noqa: E402


def edit_line(path, starts, change):
    """Applies `change` to the first line of a file that starts with `starts`."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    at = next(i for i, line in enumerate(lines) if line.startswith(starts))
    lines[at:at + 1] = change(lines[at])
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines))


BOOKS = os.path.join("assets", "strings", "bookdeck.en_US.csv")
CHARS = os.path.join("assets", "strings", "chardeck.en_US.csv")
GAME_LOG = os.path.join("assets", "strings", "ui-gamelog.en_US.csv")


def emblems(bundle):
    return os.path.join("assets", "art", "emblems", bundle + ".csv")


# (checker, file, line it starts with, the planted change, what the report must say)
FAULTS = [
    ("book", BOOKS, "AM-Card-0-Title,", lambda l: [l, l], "duplicate key AM-Card-0-Title"),
    ("book", BOOKS, "AM-Card-0-Desc,", lambda l: [l.replace('"', "")], "more than three fields"),
    ("book", BOOKS, "AM-Card-0-Title,", lambda l: [l + " {3}"], "placeholder {3} is never filled"),
    # a stray carriage return once sent the book checker's splitter round in circles
    ("book", BOOKS, "AM-Card-2-Title,", lambda l: [l[:-2] + "\r" + l[-2:]],
     "more than three fields"),
    ("book", BOOKS, "AM-Card-3-Title,", lambda l: [], "missing key AM-Card-3-Title"),
    ("book", emblems("amberfall"), "Card-1,", lambda l: ["Card-1,beer-stein"],
     "Card-1 repeats the emblem 'beer-stein' of Card-0"),
    ("book", emblems("amberfall"), "Card-2,", lambda l: ["Card-2,police-car"],
     "emblem 'police-car' does not belong"),
    ("book", emblems("oddments"), "Showdown-7,", lambda l: [], "missing ['Showdown-7']"),
    ("character", CHARS, "TO-Card-0-Title,", lambda l: [l.replace(",,", ",desktop,", 1)],
     "platform 'desktop' would make the game skip the line"),
    ("character", CHARS, "TO-Card-2-Desc,", lambda l: [l[:-1] + " {SevenDice}" + l[-1]],
     "uses unknown tag {SevenDice}"),
    ("character", CHARS, "TO-Card-2-Desc,", lambda l: [l.replace("Deal 2", "Deal 3")],
     "TO-Card-2-Desc carries [3]"),
    ("character", GAME_LOG, "GameLog-PassTurn,", lambda l: [l.replace("{0}", "{4}")],
     "GameLog-PassTurn uses a placeholder beyond {0}"),
    ("character", emblems("tobrin-ostrevan"), "Card-0,", lambda l: ["Card-0,no-such-emblem"],
     "no emblem named 'no-such-emblem'"),
    ("character", emblems("idrelle-vantosk"), "Portrait,", lambda l: ["Portrait,wizard-face"],
     'portrait "wizard-face" is also the portrait of TO'),
    ("character", emblems("kesriel-vornay"), "Card-0,", lambda l: ["Card-0,fist"],
     "emblem 'fist' does not belong"),
]


class StringCheckers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(ICONS):
            raise AssertionError("the emblem set is not installed (run scripts/setup): " + ICONS)

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zelk-strings-")
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(os.path.join(ROOT, "assets", "strings"),
                        os.path.join(self.root, "assets", "strings"))
        shutil.copytree(os.path.join(ROOT, "assets", "art"),
                        os.path.join(self.root, "assets", "art"))

    def run_checker(self, which):
        run = subprocess.run(
            [sys.executable, os.path.join(TOOLS, CHECKERS[which]), "--root", self.root,
             "--emblems", ICONS], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout + run.stderr

    def test_the_tables_as_they_stand_pass(self):
        for which in CHECKERS:
            code, report = self.run_checker(which)
            self.assertEqual(code, 0, report)
            self.assertIn(" 0 problems", report)

    def test_each_planted_fault_is_reported(self):
        for which, path, starts, change, message in FAULTS:
            with self.subTest(message):
                self.setUp()
                edit_line(os.path.join(self.root, path), starts, change)
                code, report = self.run_checker(which)
                self.assertEqual(code, 1, report)
                self.assertIn(message, report)

    def test_the_empty_seat_may_not_wear_a_characters_portrait(self):
        looks = os.path.join(self.root, "assets", "art", "recipes", "looks.json")
        with open(looks, encoding="utf-8") as f:
            recipe = json.load(f)
        recipe["Portraits"]["Empty"]["Emblem"] = "cowled"
        with open(looks, "w", encoding="utf-8") as f:
            json.dump(recipe, f)
        code, report = self.run_checker("character")
        self.assertEqual(code, 1, report)
        self.assertIn('the Empty portrait "cowled" is also the portrait of UH', report)


TUTORIAL = os.path.join("assets", "strings", "ui-tutorial.en_US.csv")
SCRIPT = os.path.join("src", "content", "tutorial_script.cpp")

# (file, line it starts with, the planted change, what the report must say)
TUTORIAL_FAULTS = [
    (TUTORIAL, "Tutorial-Step-Gorvu2,", lambda l: [], "missing text Tutorial-Step-Gorvu2"),
    (TUTORIAL, "Tutorial-Step-Gorvu2,", lambda l: [l, l.replace("Gorvu2", "Gorvu9")],
     "unused text Tutorial-Step-Gorvu9"),
    (TUTORIAL, "Tutorial-Step-Gorvu2,", lambda l: [l[:-1] + " {0}."],
     "Tutorial-Step-Gorvu2: placeholder {0} is never filled in"),
    (TUTORIAL, "Tutorial-Step-Gorvu2,", lambda l: [l.replace("<b>", "<big>")],
     "markup <big> is not drawn"),
    (TUTORIAL, "Tutorial-Step-Gorvu2,", lambda l: [l.replace(",,", ",," + "x" * 200)],
     "more than 200"),
    (TUTORIAL, "Tutorial-Pause-Quit,", lambda l: [l, "Cards-Foe,,Foe"],
     "Cards-Foe stands in both"),
    (SCRIPT, "        /*  55 */", lambda l: [l.replace("IV-Card-8", "IV-Card-80")],
     "the script selects IV-Card-80, which has no title"),
]


class TutorialChecker(unittest.TestCase):
    """The tutorial checker holds the tutorial texts against a copy of the script."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zelk-tutorial-")
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(os.path.join(ROOT, "assets", "strings"),
                        os.path.join(self.root, "assets", "strings"))
        for part in (SCRIPT, os.path.join("src", "model", "achievements.cpp")):
            os.makedirs(os.path.dirname(os.path.join(self.root, part)), exist_ok=True)
            shutil.copy(os.path.join(ROOT, part), os.path.join(self.root, part))

    def run_checker(self):
        run = subprocess.run(
            [sys.executable, os.path.join(TOOLS, "strings", "check_tutorial_strings.py"),
             "--root", self.root], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout + run.stderr

    def test_the_texts_as_they_stand_pass(self):
        code, report = self.run_checker()
        self.assertEqual(code, 0, report)
        self.assertIn(" 0 problems", report)

    def test_each_planted_fault_is_reported(self):
        for path, starts, change, message in TUTORIAL_FAULTS:
            with self.subTest(message):
                self.setUp()
                edit_line(os.path.join(self.root, path), starts, change)
                code, report = self.run_checker()
                self.assertEqual(code, 1, report)
                self.assertIn(message, report)


class FieldSplitter(unittest.TestCase):
    def test_lines_split_as_the_loader_splits_them(self):
        cases = [
            ("Key,,Value", ["Key", "", "Value", ""]),
            ('Key,,"a, b"', ["Key", "", "a, b", ""]),
            ('Key,,"say ""hi"""', ["Key", "", 'say ""hi""', ""]),
            ("Key,mobile,", ["Key", "mobile", ""]),
            ("Key,,a,b", ["Key", "", "a", "b", ""]),
            ('Key,,"open', ["Key", "", '"open', ""]),
            ("Key,,a\rb", ["Key", "", "a", "", "b", ""]),
            ("", [""]),
        ]
        for line, fields in cases:
            with self.subTest(line=line):
                self.assertEqual(split_fields(line), fields)


if __name__ == "__main__":
    unittest.main()
