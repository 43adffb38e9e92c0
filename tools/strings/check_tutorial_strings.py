#!/usr/bin/env python3
"""Checks the tutorial's texts against the tutorial script.

The script (src/content/tutorial_script.cpp) names a message key for most of its steps, either
directly (the first argument of its step helpers and of its shared steps) or through the step
factories of src/model/achievements.cpp, which set a key of their own ("Select"). The game shows
the UI text "Tutorial-Step-" + that key, so assets/strings/ui-tutorial.en_US.csv must hold a text
for every key the script names and no "Tutorial-Step-" text that no step shows. Besides the step
texts the file holds the texts of the tutorial's frame (FRAME_KEYS: the message box's continue
button and the pause panel); any other key is unused.

Each text is read with the game's loader rules (strings/table.py). A text may only use the
placeholders its steps fill: the card-selection steps fill {0} with the title of the card they
name, whose key must exist in the character-deck or book-deck table; all other steps fill none.
Markup must be one of the rich-text tags the game draws, every text must fit a phone's message box
(MAX_LENGTH visible characters), and no key may also stand in another part of the UI table.

Usage: check_tutorial_strings.py [--root DIR]
Exits with 1 when anything is wrong.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from strings.table import TAG, read_table  # noqa: E402

PREFIX = "Tutorial-Step-"
FRAME_KEYS = {
    "Tutorial-Continue",
    "Tutorial-Pause-Title",
    "Tutorial-Pause-Return",
    "Tutorial-Pause-Skip",
    "Tutorial-Pause-Report-Bug",
    "Tutorial-Pause-Quit",
}
# The message box is small on a phone: one to three short sentences.
MAX_LENGTH = 200
# The tags the rich-text renderer draws (src/platform/rich_text.h).
MARKUP = {"b", "i", "u", "s", "sup", "sub", "color", "mark", "size", "nobr", "uppercase", "link",
          "sprite", "br"}

# A step helper or shared step whose first argument is a message key literal.
KEYED_STEP = re.compile(
    r'\b(?:Continue|Click|Select|AtShowdown|ZoomHandCard|ZoomBookCard|TutorialStep(?:\s+\w+)?)'
    r'\s*\(\s*"([^"]*)"')
# A step factory and the key it sets.
FACTORY = re.compile(r'TutorialStep\s+TutorialStep::(\w+)\s*\([^)]*\)\s*\{(.*?)\n\}', re.S)
FACTORY_KEY = re.compile(r'\bstep\s*\(\s*"([^"]*)"')
# The factories that fill {0} with a card title, and the table that holds the title.
CARD_FACTORIES = {"SelectHandCard": "chardeck", "SelectBookCard": "bookdeck"}
STEP_NUMBER = re.compile(r"/\*\s*(\d+)\s*\*/")
MARKUP_TAG = re.compile(r"</?([A-Za-z]+)[^>]*>")


def read_source(path, problems):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        problems.append(f"{path}: cannot read ({e})")
        return ""


def script_keys(script, factories, problems):
    """The message keys the script shows, each with the most placeholders a step of it fills,
    and the card elements whose titles the card-selection steps fill in, by table."""
    keys = {}
    for key in KEYED_STEP.findall(script):
        if key:
            keys.setdefault(key, 0)
    cards = {table: set() for table in CARD_FACTORIES.values()}
    for name, key in factories.items():
        calls = re.findall(r"\b" + name + r'\s*\(\s*"([^"]*)"', script)
        if not calls or not key:
            continue
        if name in CARD_FACTORIES:
            keys[key] = max(keys.get(key, 0), 1)
            cards[CARD_FACTORIES[name]].update(calls)
        else:
            keys.setdefault(key, 0)
    numbers = [int(n) for n in STEP_NUMBER.findall(script)]
    if numbers != list(range(len(numbers))):
        problems.append("the script's step numbers do not run 0, 1, 2 ... in order")
    if not keys:
        problems.append("no message key found in the script")
    return keys, cards


def check_texts(texts, keys, problems):
    for key, filled in sorted(keys.items()):
        if PREFIX + key not in texts:
            problems.append(f"missing text {PREFIX}{key}")
    for key, value in texts.items():
        step = key[len(PREFIX):] if key.startswith(PREFIX) else None
        if step is None and key not in FRAME_KEYS:
            problems.append(f"unused text {key}: neither a step key nor a text of the frame")
        elif step is not None and step not in keys:
            problems.append(f"unused text {key}: no step of the script shows it")
        filled = keys.get(step, 0) if step is not None else 0
        for tag in TAG.findall(value):
            if tag.isdigit() and int(tag) >= filled:
                problems.append(f"{key}: placeholder {{{tag}}} is never filled in")
        for tag in sorted({t.lower() for t in MARKUP_TAG.findall(value)}):
            if tag not in MARKUP:
                problems.append(f"{key}: markup <{tag}> is not drawn by the game")
        visible = TAG.sub("#", MARKUP_TAG.sub("", value))
        if len(visible) > MAX_LENGTH:
            problems.append(f"{key}: {len(visible)} characters, more than {MAX_LENGTH}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    args = parser.parse_args()

    errors = []
    strings = os.path.join(args.root, "assets", "strings")
    script = read_source(os.path.join(args.root, "src", "content", "tutorial_script.cpp"), errors)
    model = read_source(os.path.join(args.root, "src", "model", "achievements.cpp"), errors)
    factories = {}
    for name, body in FACTORY.findall(model):
        found = FACTORY_KEY.findall(body)
        factories[name] = found[0] if found else None
    keys, cards = script_keys(script, factories, errors)

    path = os.path.join(strings, "ui-tutorial.en_US.csv")
    texts = read_table(path, errors)
    check_texts(texts, keys, errors)
    for table, elements in cards.items():
        titles = read_table(os.path.join(strings, table + ".en_US.csv"), [])
        for element in sorted(elements):
            if element + "-Title" not in titles:
                errors.append(f"the script selects {element}, which has no title in {table}")
    # The UI table is the join of its parts: a key may stand in only one of them.
    for name in sorted(os.listdir(strings)):
        if name.startswith("ui-") and name.endswith(".en_US.csv") and name != os.path.basename(path):
            for key in read_table(os.path.join(strings, name), []).keys() & texts.keys():
                errors.append(f"{key} stands in both {os.path.basename(path)} and {name}")

    for e in errors:
        print(e, file=sys.stderr)
    print(f"{len(keys)} message keys in the script, {len(texts)} tutorial texts; "
          f"{len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
