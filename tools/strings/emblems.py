"""Checks the emblem lists of the decks (assets/art/emblems/<bundle>.csv) for the checkers.

A list is a header "Item,Emblem" and one line per picture. Every emblem must be a name of the
pinned emblem set, none may serve two pictures of one deck, and none may picture something
that has no place in a lantern-lit guild city or that belongs to someone else's work.
"""

import csv
import json
import os
import re

HEADER = ["Item", "Emblem"]

# Name parts (between hyphens) of emblems that do not belong: firearms, engines and machines,
# electric and modern things, uniformed police, and symbols that could offend.
DENIED_PARTS = {
    "gun", "pistol", "rifle", "revolver", "shotgun", "car", "bus", "truck", "tank", "phone",
    "robot", "laser", "rocket", "plane", "airplane", "satellite", "computer", "usb", "bulb",
    "electric", "battery", "radio", "tv", "camera", "atomic", "nuclear", "cyber", "android",
    "spaceship", "helicopter", "motorcycle", "chainsaw", "missile", "grenade", "bullet",
    "police", "hammer-sickle", "swastika",
}
# Whole emblems or name fragments that say the same where a part list cannot.
DENIED_PATTERN = re.compile(
    r"glock|winchester|shotgun|rifle|pistol|revolver|bullet|gun|rocket|grenade|laser|cyber|robot|android|mecha|usb|"
    r"(^|-)car(-|$)|pentagram|custodian-helmet|^fist$|^idea$")

ICONS_IN_TREE = os.path.join("tools", "art", "node_modules", "@iconify-json", "game-icons",
                             "icons.json")


def find_icons(root, given=None):
    """The emblem set's icons.json: the one given, $ZELK_EMBLEMS, the tree's own, or None."""
    for candidate in (given, os.environ.get("ZELK_EMBLEMS"), os.path.join(root, ICONS_IN_TREE)):
        if candidate and os.path.exists(candidate):
            return candidate
    return given


def load_names(path, problems):
    """The emblem names of the set, or an empty set (and a problem) when it cannot be read."""
    if path is None:
        problems.append("no emblem set found: run scripts/setup or pass --emblems")
        return set()
    try:
        with open(path, encoding="utf-8") as f:
            return set(json.load(f)["icons"])
    except (OSError, ValueError, KeyError) as e:
        problems.append(f"{path}: cannot read the emblem set ({e})")
        return set()


def denied(emblem):
    """Why an emblem does not belong, or None."""
    parts = emblem.split("-")
    for d in sorted(DENIED_PARTS):
        if d == emblem or d in parts:
            return d
    m = DENIED_PATTERN.search(emblem)
    return m.group(0).strip("-^$") if m else None


def list_path(root, bundle):
    return os.path.join(root, "assets", "art", "emblems", bundle + ".csv")


def check_list(path, want, names, problems):
    """Checks one deck's list against the items it must have, in order; returns its rows.

    A row is (item, emblem); rows without exactly two fields are reported and left out.
    """
    try:
        with open(path, encoding="utf-8", newline="") as f:
            lines = list(csv.reader(f))
    except OSError as e:
        problems.append(f"{path}: cannot read ({e})")
        return []
    if not lines or lines[0] != HEADER:
        problems.append(f"{path}: the first line must be the header Item,Emblem")
    rows = []
    for line in lines[1:]:
        if len(line) != 2:
            problems.append(f"{path}: line {','.join(line)!r} needs two fields")
        else:
            rows.append((line[0], line[1]))
    items = [item for item, _ in rows]
    if items != want:
        missing = [w for w in want if w not in items]
        extra = [x for x in items if x not in want]
        problems.append(f"{path}: items differ from the deck: missing {missing}, extra {extra}"
                        + ("" if missing or extra else ", or out of order or repeated"))
    seen = {}
    for item, emblem in rows:
        if emblem not in names:
            problems.append(f"{path}: {item}: no emblem named {emblem!r}")
        reason = denied(emblem)
        if reason:
            problems.append(f"{path}: {item}: emblem {emblem!r} does not belong ({reason})")
        if emblem in seen:
            problems.append(f"{path}: {item} repeats the emblem {emblem!r} of {seen[emblem]}")
        seen.setdefault(emblem, item)
    return rows
