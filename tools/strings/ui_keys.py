#!/usr/bin/env python3
"""Lists the UI string keys that the code asks for and the UI string table lacks.

The UI table is assets/strings/ui-*.en_US.csv. The code names a UI key as a string literal in one
of a few call forms, found here by pattern:

- a call whose first argument is StringDomain::UI (GetString, Text, RuleText, CardText, Set, ...);
- UiText(k), and the helpers that take a UI key outright: Wait(k), StageRoll(k), LogEvent(k);
- a call whose name holds "Key" (ShowByKey, SplashKeyMessage, PromptForATargetWithKey, ...);
- a cue field .Key, .PromptKey, .ReasonKey or .TitleKey, and .Message where .IsKey = true;
- PromptPickCard(cards, k);
- a variable or constant whose name ends in key or reason ("std::string key = ..."), when the
  literal holds a hyphen;
- in QML, a LocalizedText's "key:" property and the play table's PartStrings.ui(k) and
  PartStrings.format(k, ...).

The argument may be one literal, a choice between literals (c ? "A" : "B") or a literal joined
with other values ("Play-Pick-" + EnumName(type) + "-Prompt"). A joined key is a family: it is
reported when no key of the table fits it, and --families lists every family with its keys, so
that a family can be checked against the values it is built from. A .TitleKey may also name a
character-deck or book-deck text, so it counts as found in any table. The tutorial's step
messages are named by the step table and are not covered here.

Usage: ui_keys.py [--root DIR] [--families]
Exits with 1 when a key or a family is missing.
"""

import argparse
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from strings import table  # noqa: E402

LITERAL = r'"(?:[^"\\]|\\.)*"'
KEY_SHAPE = re.compile(r"[A-Za-z0-9_-]+")

# Where a UI key expression starts; the expression runs to the end of the argument. The flags:
# whether the key may belong to another table, and whether only a key with a hyphen counts (the
# variables named like keys also hold other words, such as failure reasons).
STARTS = [
    (re.compile(r"\b\w+\(\s*StringDomain::UI\s*,\s*"), False, False),
    (re.compile(r"\b(?:UiText|Wait|StageRoll|LogEvent)\(\s*"), False, False),
    (re.compile(r"\b\w*(?:ByKey|WithKey|KeyMessage)\w*\(\s*"), False, False),
    (re.compile(r"\.(?:Key|PromptKey|ReasonKey)\s*=\s*"), False, False),
    (re.compile(r"\bPartStrings\.(?:ui|format)\(\s*"), False, False),
    (re.compile(r"\bPromptPickCard\((?:[^,()]|\([^()]*\))*,\s*"), False, False),
    (re.compile(r"\.TitleKey\s*=\s*"), True, False),
    (re.compile(r"\b(?:std::string|const char\*|auto)\s+\w*(?:[kK]ey|[rR]eason)\s*=\s*(?!=)"), False, True),
]
MESSAGE = re.compile(r"\.Message\s*=\s*")
IS_KEY = re.compile(r"\.IsKey\s*=\s*true")
QML_KEY = re.compile(r"\bkey\s*:\s*")


def argument(text, start, line_ends=False):
    """The expression from `start` to the first comma, closing bracket or semicolon at its level
    (or line end, with `line_ends`)."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            m = re.compile(LITERAL).match(text, i)
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and (c in ",;" or (line_ends and c == "\n")):
            break
        i += 1
    return text[start:i]


def top_level_split(expr, separators):
    """Splits at the separators that stand outside brackets and literals ("::" is no separator)."""
    parts, depth, current, i = [], 0, "", 0
    while i < len(expr):
        c = expr[i]
        if c == '"':
            m = re.compile(LITERAL).match(expr, i)
            current += m.group(0) if m else c
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if depth == 0 and c in separators and expr[i:i + 2] != "::" and expr[i - 1:i + 1] != "::":
            parts.append(current)
            current = ""
        else:
            current += c
        i += 1
    parts.append(current)
    return parts


def keys_of(expr):
    """The exact keys and the family patterns an argument expression can give."""
    exact, families = set(), set()
    branches = top_level_split(expr, "?")
    # "c ? a : b": the condition is no key; a and b are.
    candidates = [expr] if len(branches) == 1 else top_level_split("?".join(branches[1:]), ":")
    for branch in candidates:
        pieces = [p.strip() for p in top_level_split(branch, "+")]
        texts = []
        for piece in pieces:
            m = re.fullmatch(r'(?:std::string|QString|QStringLiteral)?\(?\s*(' + LITERAL + r')\s*\)?', piece)
            texts.append(m.group(1)[1:-1] if m else None)
        if all(t is None for t in texts):
            continue
        if len(texts) == 1:
            if KEY_SHAPE.fullmatch(texts[0]):
                exact.add(texts[0])
            continue
        families.add("".join(re.escape(t) if t is not None else ".+" for t in texts))
    return exact, families


def scan(root):
    """{key: [places]} and {family: [places]}; a place is "file:line" and a flag for TitleKey."""
    exact, families = {}, {}
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h", ".qml") or path.name == "tutorial_script.cpp":
            continue
        text = path.read_text(encoding="utf-8")
        starts = [(m.end(), any_domain, hyphen) for rx, any_domain, hyphen in STARTS
                  for m in rx.finditer(text)]
        # .Message is a key only where its initializer also says .IsKey = true.
        for m in MESSAGE.finditer(text):
            opening, closing = text.rfind("{", 0, m.start()), text.find("}", m.end())
            if IS_KEY.search(text, opening, closing):
                starts.append((m.end(), False, False))
        qml = path.suffix == ".qml"
        if qml:
            starts += [(m.end(), False, False) for m in QML_KEY.finditer(text)]
        for start, any_domain, hyphen in set(starts):
            place = (f"{path.relative_to(root)}:{text.count(chr(10), 0, start) + 1}", any_domain)
            found, patterns = keys_of(argument(text, start, line_ends=qml))
            for key in found:
                if hyphen and "-" not in key:
                    continue
                exact.setdefault(key, []).append(place)
            for pattern in patterns:
                families.setdefault(pattern, []).append(place)
    return exact, families


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2])
    parser.add_argument("--families", action="store_true", help="list every key family with its keys")
    args = parser.parse_args()

    problems = []
    strings = args.root / "assets" / "strings"
    ui = {}
    for path in sorted(strings.glob("ui-*.en_US.csv")):
        ui.update(table.read_table(path, problems))
    other = set()
    for name in ("chardeck.en_US.csv", "bookdeck.en_US.csv"):
        other.update(table.read_table(strings / name, problems))

    exact, families = scan(args.root)
    missing = 0
    for key in sorted(exact):
        places = exact[key]
        if key in ui or (key in other and all(any_domain for _, any_domain in places)):
            continue
        missing += 1
        print(f"missing {key}  ({', '.join(p for p, _ in places)})")
    for pattern in sorted(families):
        fits = sorted(k for k in ui if re.fullmatch(pattern, k))
        where = ", ".join(p for p, _ in families[pattern])
        if not fits:
            missing += 1
            print(f"missing family {pattern}  ({where})")
        elif args.families:
            print(f"family {pattern}  ({where}): {' '.join(fits)}")
    for problem in problems:
        print(problem)
    print(f"{len(exact)} keys and {len(families)} families named in src/; {missing} missing")
    return 1 if missing or problems else 0


if __name__ == "__main__":
    sys.exit(main())
