"""Builds the fixture emblem lists into bundles and reads the bundles back.

Runs the real builder (rsvg-convert and rcc), so it checks what the game will load: every
asset-list entry names a picture inside its bundle, indexes follow the lists, unchanged
inputs rebuild nothing, and faulty lists fail loudly without writing a bundle.
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILDER = os.path.join(ROOT, "tools", "art", "build_art.py")
FIXTURES = os.path.join(HERE, "emblems")


def read_rcc(path):
    """Files of a binary Qt resource file: {"/dir/name": bytes}."""
    with open(path, "rb") as f:
        blob = f.read()
    magic, version, tree, data, names = struct.unpack(">4sIIII", blob[:20])
    assert magic == b"qres", path
    node_size = 22 if version >= 2 else 14

    def name(offset):
        (length,) = struct.unpack(">H", blob[names + offset : names + offset + 2])
        return blob[names + offset + 6 : names + offset + 6 + 2 * length].decode("utf-16-be")

    files = {}

    def walk(index, prefix):
        at = tree + index * node_size
        name_off, flags = struct.unpack(">IH", blob[at : at + 6])
        here = prefix + "/" + name(name_off) if index else ""
        if flags & 2:
            count, first = struct.unpack(">II", blob[at + 6 : at + 14])
            for child in range(first, first + count):
                walk(child, here)
        else:
            (offset,) = struct.unpack(">I", blob[at + 10 : at + 14])
            (size,) = struct.unpack(">I", blob[data + offset : data + offset + 4])
            body = blob[data + offset + 4 : data + offset + 4 + size]
            files[here] = zlib.decompress(body[4:]) if flags & 1 else body

    walk(0, "")
    return files


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


def run_builder(emblems, out, work, *extra):
    cmd = [sys.executable, BUILDER, "--emblems", emblems, "--out", out, "--work", work]
    if os.environ.get("ZELK_RCC"):
        cmd += ["--rcc", os.environ["ZELK_RCC"]]
    if os.environ.get("ZELK_RSVG"):
        cmd += ["--rsvg", os.environ["ZELK_RSVG"]]
    return subprocess.run(cmd + list(extra), capture_output=True, text=True)


def counts(result):
    m = re.search(r"(\d+) pictures \((\d+) drawn\), (\d+) bundles \((\d+) packed", result.stdout)
    assert m, result.stdout + result.stderr
    return tuple(int(g) for g in m.groups())


class BuiltFixtures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="zelk-art-")
        cls.emblems = os.path.join(cls.tmp, "emblems")
        shutil.copytree(FIXTURES, cls.emblems)
        cls.out = os.path.join(cls.tmp, "AssetBundles")
        cls.work = os.path.join(cls.tmp, "work")
        result = run_builder(cls.emblems, cls.out, cls.work)
        assert result.returncode == 0, result.stderr
        cls.first = counts(result)
        with open(os.path.join(ROOT, "assets", "art", "recipes", "looks.json")) as f:
            cls.sizes = json.load(f)["Sizes"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def bundle(self, name):
        files = read_rcc(os.path.join(self.out, name + ".rcc"))
        root = "/" + name
        asset_list = json.loads(files[root + "/AssetList.json"])
        return files, asset_list

    def picture(self, files, path, size):
        self.assertTrue(path.startswith(":/"), path)
        self.assertIn(path[1:], files)
        self.assertEqual(png_size(files[path[1:]]), tuple(self.sizes[size]))
        return files[path[1:]]

    def test_deck_bundles_follow_their_lists(self):
        # (bundle, kind, cards listed in the fixture, showdowns)
        cases = [("character-decks/tobrin-ostrevan", "CharacterDeckAssets", 12, 0),
                 ("character-decks/perrisa-valcazar", "CharacterDeckAssets", 13, 0),
                 ("character-decks/idrelle-vantosk", "CharacterDeckAssets", 10, 0),
                 ("book-decks/amberfall", "BookDeckAssets", 12, 1),
                 ("book-decks/oddments", "BookDeckAssets", 47, 8)]
        for name, kind, cards, showdowns in cases:
            with self.subTest(name):
                files, assets = self.bundle(name)
                self.assertEqual(assets["Kind"], kind)
                self.assertEqual(len(assets["CardArt"]), cards)
                art = [self.picture(files, p, "Art") for p in assets["CardArt"]]
                self.assertEqual(len(set(art)), cards, "every card has its own picture")
                if kind == "CharacterDeckAssets":
                    faces = [self.picture(files, assets[k], "Art")
                             for k in ("TalentFront", "TalentBack", "StuntFront", "StuntBack")]
                    self.assertEqual(len(set(faces)), 4, "each face of a feature card differs")
                else:
                    self.picture(files, assets["Back"], "Back")
                    self.assertEqual(len(assets["Showdowns"]), showdowns)
                    self.assertEqual(assets["Showdown"], assets["Showdowns"][0])
                    for p in assets["Showdowns"]:
                        self.picture(files, p, "Art")

    def test_shared_bundles_are_indexed_by_id(self):
        files, backs = self.bundle("book-backs")
        self.assertEqual(len(backs["CardBacks"]), 18)
        present = [i for i, p in enumerate(backs["CardBacks"]) if p]
        self.assertEqual(present, [0, 11, 17])  # amberfall, shiftwater, oddments
        deck_files, deck = self.bundle("book-decks/oddments")
        self.assertEqual(self.picture(files, backs["CardBacks"][17], "Back"), deck_files[deck["Back"][1:]])

        files, stunts = self.bundle("stunts")
        self.assertEqual(len(stunts["CardArt"]), 17)
        deck_files, deck = self.bundle("character-decks/perrisa-valcazar")
        self.assertEqual(self.picture(files, stunts["CardArt"][3], "Art"), deck_files[deck["StuntFront"][1:]])
        self.assertIsNone(stunts["CardArt"][2])

        files, char_backs = self.bundle("character-backs")
        self.assertEqual([i for i, p in enumerate(char_backs["CardBacks"]) if p], [0, 1, 3])

        files, portraits = self.bundle("portraits")
        for i in (0, 1, 3):
            self.picture(files, portraits["Square"][i], "Portrait")
            circle = self.picture(files, portraits["Circle"][i], "Portrait")
            self.assertEqual(circle[25], 6, "round portraits carry alpha")  # PNG colour type RGBA
        for extra in ("Random", "Empty"):
            self.picture(files, portraits[extra]["Circle"], "Portrait")

    def test_unchanged_inputs_rebuild_nothing_and_a_change_rebuilds_one_picture(self):
        self.assertEqual(self.first[1], self.first[0])
        again = run_builder(self.emblems, self.out, self.work)
        self.assertEqual(counts(again)[1::2], (0, 0))
        path = os.path.join(self.emblems, "amberfall.csv")
        with open(path) as f:
            text = f.read()
        try:
            with open(path, "w") as f:
                f.write(text.replace("Card-4,key", "Card-4,skeleton-key"))
            changed = run_builder(self.emblems, self.out, self.work)
            self.assertEqual(counts(changed)[1::2], (1, 1))
            files, assets = self.bundle("book-decks/amberfall")
            self.assertEqual(len(assets["CardArt"]), 12)
        finally:
            with open(path, "w") as f:
                f.write(text)

    def test_a_deck_whose_list_goes_away_loses_its_bundle(self):
        emblems = os.path.join(self.tmp, "fewer")
        shutil.copytree(self.emblems, emblems)
        os.remove(os.path.join(emblems, "shiftwater.csv"))
        out = os.path.join(self.tmp, "fewer-out")
        shutil.copytree(self.out, out)
        work = os.path.join(self.tmp, "fewer-work")
        shutil.copytree(self.work, work)
        result = run_builder(emblems, out, work)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(os.path.join(out, "book-decks", "shiftwater.rcc")))
        self.assertTrue(os.path.exists(os.path.join(out, "book-decks", "amberfall.rcc")))
        files = read_rcc(os.path.join(out, "book-backs.rcc"))
        backs = json.loads(files["/book-backs/AssetList.json"])
        self.assertIsNone(backs["CardBacks"][11])


class FaultyLists(unittest.TestCase):
    def test_faulty_lists_fail_without_writing_bundles(self):
        good = "Item,Emblem\n" + "".join("Card-%d,key\n" % i for i in range(12)) + "Back,key\nShowdown,key\n"
        cases = {
            "unknown emblem": good.replace("Card-3,key", "Card-3,no-such-emblem"),
            "missing card": good.replace("Card-5,key\n", ""),
            "more cards than the recipe": good + "Card-12,key\n",
            "header": good.replace("Item,Emblem", "Name,Icon"),
            "listed twice": good + "Back,skull\n",
            "unknown item": good + "Talent,key\n",
            "no showdown": good.replace("Showdown,key\n", ""),
            "both showdown forms": good + "Showdown-0,key\n",
        }
        with tempfile.TemporaryDirectory() as tmp:
            for label, text in cases.items():
                with self.subTest(label):
                    emblems = os.path.join(tmp, label.replace(" ", "-"))
                    os.makedirs(emblems)
                    with open(os.path.join(emblems, "amberfall.csv"), "w") as f:
                        f.write(text)
                    out = os.path.join(emblems, "out")
                    result = run_builder(emblems, out, os.path.join(emblems, "work"))
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertRegex(result.stderr, r"error: .*amberfall\.csv")
                    self.assertFalse(os.path.exists(out))

    def test_strict_build_wants_every_list(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = run_builder(FIXTURES, os.path.join(tmp, "out"), os.path.join(tmp, "work"), "--strict")
            self.assertEqual(result.returncode, 1)
            self.assertIn("no emblem list", result.stderr)


if __name__ == "__main__":
    unittest.main()
