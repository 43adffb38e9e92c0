#!/usr/bin/env python3
"""Builds the card-art bundles: recipes + emblem lists -> SVG -> PNG -> binary Qt resources.

Inputs
  assets/art/recipes/looks.json       sizes, type hues, ground, trims, the shared portraits
  assets/art/recipes/books.json       per book: id, bundle name, card types, backdrop
  assets/art/recipes/characters.json  per character: the same
  assets/art/emblems/<AssetBundle>.csv  header "Item,Emblem"; which emblem each picture shows.
      Character decks: Card-<i>, Talent, Stunt, Portrait, Back.
      Books: Card-<i>, Back, and Showdown or Showdown-<k> (a book with several showdowns).
      The card count of a deck is read from its list and must match its recipe's card types.
  the emblem set's icons.json (@iconify-json/game-icons, installed in tools/art by setup)

Outputs, under --out (the AssetBundles folder):
  character-decks/<AssetBundle>.rcc, book-decks/<AssetBundle>.rcc,
  book-backs.rcc, character-backs.rcc, stunts.rcc, portraits.rcc

Resource paths. A bundle's files sit under one root that repeats the bundle's own place in
the AssetBundles folder, so bundles can be registered side by side without clashing:
  :/character-decks/<AssetBundle>/   :/book-decks/<AssetBundle>/
  :/book-backs/   :/character-backs/   :/stunts/   :/portraits/
Each root holds AssetList.json and the pictures. In AssetList.json every picture is named by
its full resource path (":/book-decks/amberfall/card-3.png"); "Kind" names the record:
  CharacterDeckAssets  TalentFront, TalentBack, StuntFront, StuntBack, CardArt[card index]
  BookDeckAssets       Back, Showdown, Showdowns[showdown id], CardArt[card id]
                       (Showdown is showdown 0; Showdowns has one entry per showdown)
  BookBackAssets       CardBacks[BookId]        (null where an id has no book)
  CharacterBackAssets  CardBacks[CharacterId]
  StuntAssets          CardArt[CharacterId]     (each character's stunt front)
  PortraitAssets       Square[CharacterId], Circle[CharacterId], Random{Square,Circle},
                       Empty{Square,Circle}
Pictures: card art, talent, stunt and showdown faces at the Art size, backs at the Back size,
portraits at the Portrait size (looks.json); PNG, the round portraits transparent outside
the circle.

Rebuilds are incremental: a picture is rasterised again only when its SVG (which carries
every input: recipe, emblem, size, builder version) hashes differently from its stamp, and a
bundle is packed again only when its resource list or one of its pictures changed.
"""

import argparse
import concurrent.futures
import csv
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402

# Bump when the look changes in a way the SVG text does not show (rasteriser flags).
BUILDER_VERSION = "1"

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_ICONS = os.path.join(ROOT, "tools", "art", "node_modules", "@iconify-json", "game-icons", "icons.json")


class ArtError(Exception):
    pass


# ---- inputs --------------------------------------------------------------------------------


def load_icons(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except FileNotFoundError:
        raise ArtError("emblem set not found at %s (run scripts/setup)" % path)
    grid = (data.get("width", 512), data.get("height", 512))
    if grid != (512, 512):
        raise ArtError("emblem set grid is %sx%s, expected 512x512" % grid)
    return data


def emblem_path(icons, name):
    """An emblem's path data on the 512 grid; aliases are followed, their flips kept."""
    seen = []
    flip_h = flip_v = False
    rotate = 0
    while name not in icons["icons"]:
        alias = icons.get("aliases", {}).get(name)
        if alias is None or name in seen:
            raise ArtError("unknown emblem %r" % (seen[0] if seen else name))
        seen.append(name)
        flip_h ^= bool(alias.get("hFlip"))
        flip_v ^= bool(alias.get("vFlip"))
        rotate += alias.get("rotate", 0)
        name = alias["parent"]
    icon = icons["icons"][name]
    if icon.get("width", 512) != 512 or icon.get("height", 512) != 512:
        raise ArtError("emblem %r is not on the 512 grid" % name)
    flip_h ^= bool(icon.get("hFlip"))
    flip_v ^= bool(icon.get("vFlip"))
    rotate += icon.get("rotate", 0)
    paths = re.findall(r'<path\b[^>]*\sd="([^"]+)"', icon["body"])
    if not paths:
        raise ArtError("emblem %r has no path" % name)
    d = " ".join(paths)
    # Flips and quarter turns of aliases become a transform on the 512 grid.
    steps = []
    if flip_h:
        steps.append("matrix(-1 0 0 1 512 0)")
    if flip_v:
        steps.append("matrix(1 0 0 -1 0 512)")
    if rotate % 4:
        steps.append("rotate(%d 256 256)" % (90 * (rotate % 4)))
    return compose.Emblem(d, " ".join(steps))


def load_list(path, deck_kind):
    """Reads one emblem list; returns {item: emblem} in file order, checked."""
    items = {}
    # utf-8-sig: a list saved by a spreadsheet may start with a byte-order mark
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    if not rows or [c.strip() for c in rows[0]] != ["Item", "Emblem"]:
        raise ArtError("%s: the header must be Item,Emblem" % path)
    for n, row in enumerate(rows[1:], start=2):
        if not row or all(not c.strip() for c in row):
            continue
        if len(row) != 2:
            raise ArtError("%s:%d: expected two fields" % (path, n))
        item, emblem = row[0].strip(), row[1].strip()
        if item in items:
            raise ArtError("%s:%d: %s is listed twice" % (path, n, item))
        if not emblem:
            raise ArtError("%s:%d: %s has no emblem" % (path, n, item))
        fixed = {"character": ("Talent", "Stunt", "Portrait", "Back"), "book": ("Back", "Showdown")}[deck_kind]
        if not (item in fixed or re.fullmatch(r"Card-(0|[1-9][0-9]*)", item)
                or (deck_kind == "book" and re.fullmatch(r"Showdown-(0|[1-9][0-9]*)", item))):
            raise ArtError("%s:%d: unknown item %r" % (path, n, item))
        items[item] = emblem
    return items


def indexed(items, stem, path):
    """The emblems of items stem-0 .. stem-(n-1), which must be complete."""
    found = sorted(int(k[len(stem) + 1:]) for k in items if k.startswith(stem + "-"))
    if found != list(range(len(found))):
        missing = sorted(set(range(max(found) + 1)) - set(found))
        raise ArtError("%s: %s-%s missing" % (path, stem, missing[0]))
    return [items["%s-%d" % (stem, i)] for i in found]


# ---- the plan: every picture and every bundle ----------------------------------------------


class Picture:
    def __init__(self, key, svg, size):
        self.key = key  # relative path of the PNG in the work folder
        self.svg = svg
        self.size = size
        self.hash = hashlib.sha256((BUILDER_VERSION + "\n" + svg).encode()).hexdigest()


class Bundle:
    def __init__(self, out_name, root):
        self.out_name = out_name  # relative path of the .rcc under the output folder
        self.root = root  # resource root, "/book-decks/amberfall"
        self.files = {}  # file name in the bundle -> Picture
        self.asset_list = {}

    def put(self, name, picture):
        self.files[name] = picture
        return ":%s/%s" % (self.root, name)


def plan(recipes_dir, emblems_dir, icons, strict, lists=None):
    looks = _json(os.path.join(recipes_dir, "looks.json"))
    books = _json(os.path.join(recipes_dir, "books.json"))
    chars = _json(os.path.join(recipes_dir, "characters.json"))
    aw, ah = looks["Sizes"]["Art"]
    bw, bh = looks["Sizes"]["Back"]
    pw, ph = looks["Sizes"]["Portrait"]
    hues = looks["Hues"]
    pictures = {}
    warnings = []

    def pic(key, size, make):
        if key not in pictures:
            pictures[key] = Picture(key, make(), size)
        return pictures[key]

    def check_recipe(deck, codes):
        for field in ("Accent", "Pattern", "Count", "Seed", "Horizon", "Cards", "AssetBundle", "Id"):
            if field not in deck:
                raise ArtError("recipe of %s has no %s" % (deck.get("Name", "?"), field))
        if deck["Pattern"] not in compose.PATTERNS:
            raise ArtError("recipe of %s: unknown pattern %r" % (deck["Name"], deck["Pattern"]))
        for kind in deck["Horizon"]:
            if kind not in compose.HORIZONS:
                raise ArtError("recipe of %s: unknown horizon %r" % (deck["Name"], kind))
        for c in deck["Cards"]:
            if c not in codes:
                raise ArtError("recipe of %s: unknown card type code %r" % (deck["Name"], c))
        if not re.fullmatch(r"[a-z0-9]+(-[a-z0-9]+)*", deck["AssetBundle"]):
            raise ArtError("recipe of %s: bad bundle name %r" % (deck["Name"], deck["AssetBundle"]))

    def read_deck(deck, kind):
        path = os.path.join(emblems_dir, deck["AssetBundle"] + ".csv")
        if lists is not None:
            path = lists.get(deck["AssetBundle"] + ".csv", path)
        if not os.path.exists(path) or (lists is not None and path not in lists.values()):
            if strict:
                raise ArtError("no emblem list for %s (%s)" % (deck["Name"], path))
            warnings.append(deck["AssetBundle"])
            return None, path
        return load_list(path, kind), path

    def cards_of(deck, items, path, codes):
        emblems = indexed(items, "Card", path)
        if len(emblems) != len(deck["Cards"]):
            raise ArtError("%s: %d cards listed, the recipe of %s has %d card types"
                           % (path, len(emblems), deck["Name"], len(deck["Cards"])))
        return [(emblem_of(path, "Card-%d" % i, e), hues[codes[t]])
                for i, (e, t) in enumerate(zip(emblems, deck["Cards"]))]

    def emblem_of(path, item, name):
        try:
            return emblem_path(icons, name)
        except ArtError as e:
            raise ArtError("%s: %s: %s" % (path, item, e))

    def need(items, item, path):
        if item not in items:
            raise ArtError("%s: %s missing" % (path, item))
        return emblem_of(path, item, items[item])

    names = [d.get("AssetBundle") for d in books["Books"] + chars["Characters"]]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise ArtError("bundle names used by two decks: %s" % ", ".join(map(str, twice)))

    bundles = []
    book_backs = Bundle("book-backs.rcc", "/book-backs")
    char_backs = Bundle("character-backs.rcc", "/character-backs")
    stunts = Bundle("stunts.rcc", "/stunts")
    portraits = Bundle("portraits.rcc", "/portraits")

    # books
    codes = books["TypeCodes"]
    book_back_list = {}
    ids = set()
    for deck in books["Books"]:
        check_recipe(deck, codes)
        if deck["Id"] in ids:
            raise ArtError("two books have id %d" % deck["Id"])
        ids.add(deck["Id"])
        items, path = read_deck(deck, "book")
        if items is None:
            continue
        slug = deck["AssetBundle"]
        b = Bundle("book-decks/%s.rcc" % slug, "/book-decks/" + slug)
        art = []
        for i, (d, hue) in enumerate(cards_of(deck, items, path, codes)):
            p = pic("book-decks/%s/card-%d.png" % (slug, i), (aw, ah),
                    lambda d=d, hue=hue: compose.card_art(aw, ah, deck, looks, hue, d))
            art.append(b.put("card-%d.png" % i, p))
        back_d = need(items, "Back", path)
        back = pic("book-decks/%s/back.png" % slug, (bw, bh),
                   lambda: compose.back_art(bw, bh, deck, looks, looks["Trim"]["Book"], back_d))
        several = [k for k in items if k.startswith("Showdown-")]
        if several and "Showdown" in items:
            raise ArtError("%s: list either Showdown or Showdown-<k>, not both" % path)
        if several:
            showdown_emblems = indexed(items, "Showdown", path)
        else:
            need(items, "Showdown", path)
            showdown_emblems = [items["Showdown"]]
        showdowns = []
        for k, e in enumerate(showdown_emblems):
            d = emblem_of(path, "Showdown-%d" % k if several else "Showdown", e)
            name = "showdown-%d.png" % k if several else "showdown.png"
            p = pic("book-decks/%s/%s" % (slug, name), (aw, ah),
                    lambda d=d: compose.showdown_art(aw, ah, deck, looks, d))
            showdowns.append(b.put(name, p))
        b.asset_list = {"Kind": "BookDeckAssets", "Back": b.put("back.png", back), "Showdown": showdowns[0],
                        "Showdowns": showdowns, "CardArt": art}
        bundles.append(b)
        book_back_list[deck["Id"]] = book_backs.put(slug + ".png", back)
    book_backs.asset_list = {"Kind": "BookBackAssets", "CardBacks": _by_id(book_back_list, max(d["Id"] for d in books["Books"]) + 1)}

    # characters
    codes = chars["TypeCodes"]
    ids = set()
    back_list, stunt_list, square_list, circle_list = {}, {}, {}, {}
    for deck in chars["Characters"]:
        check_recipe(deck, codes)
        if deck["Id"] in ids:
            raise ArtError("two characters have id %d" % deck["Id"])
        ids.add(deck["Id"])
        items, path = read_deck(deck, "character")
        if items is None:
            continue
        slug = deck["AssetBundle"]
        b = Bundle("character-decks/%s.rcc" % slug, "/character-decks/" + slug)
        art = []
        for i, (d, hue) in enumerate(cards_of(deck, items, path, codes)):
            p = pic("character-decks/%s/card-%d.png" % (slug, i), (aw, ah),
                    lambda d=d, hue=hue: compose.card_art(aw, ah, deck, looks, hue, d))
            art.append(b.put("card-%d.png" % i, p))
        feature = hues["Feature"]
        td, sd = need(items, "Talent", path), need(items, "Stunt", path)
        faces = {}
        for name, d, mood in (("talent-front", td, "lit"), ("talent-back", td, "ready"),
                              ("stunt-front", sd, "lit"), ("stunt-back", sd, "spent")):
            faces[name] = pic("character-decks/%s/%s.png" % (slug, name), (aw, ah),
                              lambda d=d, mood=mood: compose.card_art(aw, ah, deck, looks, feature, d, mood))
        b.asset_list = {"Kind": "CharacterDeckAssets",
                        "TalentFront": b.put("talent-front.png", faces["talent-front"]),
                        "TalentBack": b.put("talent-back.png", faces["talent-back"]),
                        "StuntFront": b.put("stunt-front.png", faces["stunt-front"]),
                        "StuntBack": b.put("stunt-back.png", faces["stunt-back"]),
                        "CardArt": art}
        bundles.append(b)
        back_d = need(items, "Back", path)
        back = pic("character-decks/%s/back.png" % slug, (bw, bh),
                   lambda: compose.back_art(bw, bh, deck, looks, looks["Trim"]["Character"], back_d, octagon=True))
        back_list[deck["Id"]] = char_backs.put(slug + ".png", back)
        stunt_list[deck["Id"]] = stunts.put(slug + ".png", faces["stunt-front"])
        pd = need(items, "Portrait", path)
        for shape, lst in (("square", square_list), ("circle", circle_list)):
            p = pic("portraits/%s-%s.png" % (slug, shape), (pw, ph),
                    lambda shape=shape: compose.portrait_art(pw, ph, deck, looks, pd, shape == "circle"))
            lst[deck["Id"]] = portraits.put("%s-%s.png" % (slug, shape), p)
    char_backs.asset_list = {"Kind": "CharacterBackAssets", "CardBacks": _by_id(back_list, max(d["Id"] for d in chars["Characters"]) + 1)}
    stunts.asset_list = {"Kind": "StuntAssets", "CardArt": _by_id(stunt_list, max(d["Id"] for d in chars["Characters"]) + 1)}

    extra = {}
    for name, shared in looks["Portraits"].items():
        d = emblem_path(icons, shared["Emblem"])
        neutral = {"Accent": shared["Accent"], "Pattern": "rings", "Count": 6, "Seed": 1, "Horizon": ["hills", "hills"]}
        extra[name] = {}
        for shape in ("square", "circle"):
            key = name.lower()
            p = pic("portraits/%s-%s.png" % (key, shape), (pw, ph),
                    lambda d=d, neutral=neutral, shape=shape:
                    compose.portrait_art(pw, ph, neutral, looks, d, shape == "circle"))
            extra[name][shape.capitalize()] = portraits.put("%s-%s.png" % (key, shape), p)
    portraits.asset_list = {"Kind": "PortraitAssets", "Square": _by_id(square_list, max(d["Id"] for d in chars["Characters"]) + 1), "Circle": _by_id(circle_list, max(d["Id"] for d in chars["Characters"]) + 1)}
    portraits.asset_list.update(extra)

    for shared in (book_backs, char_backs, stunts, portraits):
        if shared.files:
            bundles.append(shared)
    return list(pictures.values()), bundles, warnings


def _by_id(mapping, count):
    """A list indexed by id, with null where an id has no picture."""
    return [mapping.get(i) for i in range(count)]


def _bundle_names(recipes_dir):
    books = _json(os.path.join(recipes_dir, "books.json"))["Books"]
    chars = _json(os.path.join(recipes_dir, "characters.json"))["Characters"]
    return [d["AssetBundle"] for d in books + chars]


def _json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise ArtError("recipe file %s not found" % path)
    except json.JSONDecodeError as e:
        raise ArtError("%s: %s" % (path, e))


# ---- building ------------------------------------------------------------------------------


def _stamp_ok(stamp, digest, *outputs):
    try:
        with open(stamp, encoding="utf-8") as f:
            if f.read().strip() != digest:
                return False
    except FileNotFoundError:
        return False
    return all(os.path.exists(o) for o in outputs)


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def _run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise ArtError("%s failed (%d): %s" % (os.path.basename(cmd[0]), r.returncode, r.stderr.strip()))


def rasterise(picture, work, rsvg):
    png = os.path.join(work, "png", picture.key)
    stamp = png + ".sha256"
    if _stamp_ok(stamp, picture.hash, png):
        return False
    svg = os.path.join(work, "svg", picture.key[:-4] + ".svg")
    _write(svg, picture.svg)
    os.makedirs(os.path.dirname(png), exist_ok=True)
    w, h = picture.size
    _run([rsvg, "--width", str(w), "--height", str(h), "--format", "png", "--output", png + ".tmp", svg])
    os.replace(png + ".tmp", png)
    _write(stamp, picture.hash)
    return True


def pack(bundle, work, out, rcc):
    """Writes the bundle's AssetList and .qrc, then runs rcc when anything changed."""
    base = os.path.join(work, "bundles", bundle.out_name[:-4])
    asset_list = json.dumps(bundle.asset_list, indent=2) + "\n"
    list_path = base + ".AssetList.json"
    _write(list_path, asset_list)
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="%s">' % bundle.root,
             '  <file alias="AssetList.json">%s</file>' % _xml(os.path.abspath(list_path))]
    for name in sorted(bundle.files):
        png = os.path.abspath(os.path.join(work, "png", bundle.files[name].key))
        lines.append('  <file alias="%s">%s</file>' % (_xml(name), _xml(png)))
    lines += ["</qresource>", "</RCC>", ""]
    qrc = "\n".join(lines)
    digest = hashlib.sha256((qrc + asset_list + "".join(bundle.files[n].hash for n in sorted(bundle.files))).encode()).hexdigest()
    target = os.path.join(out, bundle.out_name)
    stamp = base + ".sha256"
    if _stamp_ok(stamp, digest, target):
        return False
    qrc_path = base + ".qrc"
    _write(qrc_path, qrc)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    # PNG does not shrink further; storing uncompressed lets the loader map pictures directly.
    _run([rcc, "--binary", "--no-compress", "--output", target + ".tmp", qrc_path])
    os.replace(target + ".tmp", target)
    _write(stamp, digest)
    return True


def remove_stale(out, bundles):
    """Deletes bundles of decks that are no longer built, so the game cannot load old art."""
    wanted = {os.path.normpath(os.path.join(out, b.out_name)) for b in bundles}
    removed = 0
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if name.endswith(".rcc") and path not in wanted:
                os.remove(path)
                removed += 1
    return removed


def _xml(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def build(args):
    started = time.monotonic()
    icons = load_icons(args.icons)
    lists = None
    if args.lists is not None:
        lists = {os.path.basename(p): p for p in args.lists}
        unknown = sorted(set(lists) - {d + ".csv" for d in _bundle_names(args.recipes)})
        if unknown:
            raise ArtError("emblem lists for no deck of the recipes: %s" % ", ".join(unknown))
    pictures, bundles, warnings = plan(args.recipes, args.emblems, icons, args.strict, lists)
    if warnings:
        print("zelk-art: warning: %d decks have no emblem list in %s and are left out: %s"
              % (len(warnings), args.emblems, ", ".join(warnings)), file=sys.stderr)
    rsvg = shutil.which(args.rsvg) or args.rsvg
    jobs = args.jobs or len(os.sched_getaffinity(0)) or 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        drawn = sum(pool.map(lambda p: rasterise(p, args.work, rsvg), pictures))
        packed = sum(pool.map(lambda b: pack(b, args.work, args.out, args.rcc), bundles))
    removed = remove_stale(args.out, bundles)
    # The manifest tells the contact sheets which picture each asset-list entry is.
    manifest = {b.out_name: {"Root": b.root, "AssetList": b.asset_list,
                             "Files": {name: os.path.join("png", p.key) for name, p in sorted(b.files.items())}}
                for b in bundles}
    _write(os.path.join(args.work, "manifest.json"), json.dumps(manifest, indent=1) + "\n")
    print("zelk-art: %d pictures (%d drawn), %d bundles (%d packed, %d stale removed) in %.1f s"
          % (len(pictures), drawn, len(bundles), packed, removed, time.monotonic() - started))
    if args.stamp:
        _write(args.stamp, "%d %d\n" % (len(pictures), len(bundles)))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--recipes", default=os.path.join(ROOT, "assets", "art", "recipes"))
    ap.add_argument("--emblems", default=os.path.join(ROOT, "assets", "art", "emblems"))
    ap.add_argument("--lists", nargs="*", help="use exactly these emblem lists (the build passes the ones it"
                    " found, so adding or removing one reruns it); default: every list in --emblems")
    ap.add_argument("--icons", default=DEFAULT_ICONS, help="icons.json of the emblem set")
    ap.add_argument("--out", required=True, help="the AssetBundles folder")
    ap.add_argument("--work", required=True, help="folder for SVGs, PNGs and stamps")
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--rcc", default="/usr/lib/qt6/libexec/rcc")
    ap.add_argument("-j", "--jobs", type=int, default=0, help="parallel rasterisers (default: all cores)")
    ap.add_argument("--strict", action="store_true", help="a deck without an emblem list is an error")
    ap.add_argument("--stamp", help="file written after a successful build")
    args = ap.parse_args(argv)
    try:
        build(args)
    except ArtError as e:
        print("zelk-art: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
