"""Reads the game's string tables the way its localization loader does, for the checkers.

A table is a header "Key,Platform,Value" and one line per text. The loader splits a line with a
single field pattern (a quoted field may hold commas and doubled quotes), turns a doubled quote
into one and a backslash and an n into a line break, and skips a line whose platform is neither
empty nor "mobile". Brace tags in a text name a die glyph or, where the caller fills them, a
numbered placeholder; names compare without regard to case.
"""

import csv
import re

HEADER = "Key,Platform,Value"

# The loader's field pattern; Python wants a distinct name for each alternative.
FIELD = re.compile(r'((?P<a>(?=[,\r\n]+))|"(?P<b>(?:[^"]|"")+)"|(?P<c>[^,\r\n]*)),?')
TAG = re.compile(r"\{(\w+)\}")
KEY = re.compile(r"[A-Za-z0-9_-]+")

GLYPH_TAGS = {
    "onedie", "twodice", "threedice", "fourdice", "fivedice", "sixdice",
    "minusdie", "blankdie", "plusdie", "star", "infinity",
}
DIE_TAGS = GLYPH_TAGS - {"star", "infinity"}
# The loader fills placeholders {0} to {16}; only the game-log and menu texts have any.
PLACEHOLDER_TAGS = {str(n) for n in range(17)}


def split_fields(line):
    """Splits a table line into its fields as the loader does (quotes and escapes left in)."""
    fields = []
    for m in FIELD.finditer(line):
        f = m.group("a") if m.group("a") is not None else (
            m.group("b") if m.group("b") is not None else m.group("c"))
        fields.append(f or "")
    return fields


def unescape(text):
    return text.replace('""', '"').replace("\\n", "\n")


def read_table(path, problems, placeholders=True):
    """Reads one string table; returns {key: value} with the tags left in place.

    Every fault goes to `problems` as "path:line: what". A line the loader would skip or a
    repeated key is left out of the result. With `placeholders` false a numbered tag is a
    fault, for tables whose texts nothing fills in.
    """
    table = {}
    try:
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
    except OSError as e:
        problems.append(f"{path}: cannot read ({e})")
        return table
    lines = re.split(r"\r\n|\n", text)
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != HEADER:
        problems.append(f'{path}: the first line must be the header "{HEADER}"')
    for number, line in enumerate(lines[1:], start=2):
        where = f"{path}:{number}"
        fields = split_fields(line)
        if len(fields) < 3:
            problems.append(f"{where}: fewer than three fields")
            continue
        key, platform, value = (unescape(x) for x in fields[:3])
        if len(fields) > 4 or (len(fields) == 4 and fields[3]):
            problems.append(f"{where}: more than three fields (an unquoted comma?)")
        if platform not in ("", "mobile"):
            problems.append(f"{where}: platform {platform!r} would make the game skip the line")
            continue
        if not KEY.fullmatch(key):
            problems.append(f"{where}: odd key {key!r}")
        if key in table:
            problems.append(f"{where}: duplicate key {key}")
            continue
        if not value.strip():
            problems.append(f"{where}: empty text for {key}")
        elif value != value.strip():
            problems.append(f"{where}: leading or trailing spaces in {key}")
        for tag in TAG.findall(value):
            name = tag.lower()
            if name.isdigit() and not placeholders:
                problems.append(f"{where}: {key}: placeholder {{{tag}}} is never filled in")
            elif name not in GLYPH_TAGS and name not in PLACEHOLDER_TAGS:
                problems.append(f"{where}: {key} uses unknown tag {{{tag}}}")
        table[key] = value
    # The same file read by a plain CSV reader must agree, so that other tools see the same table.
    with open(path, encoding="utf-8", newline="") as f:
        for row in list(csv.reader(f))[1:]:
            if len(row) == 3 and row[0] in table:
                plain = row[2].replace("\\n", "\n")
                if plain != table[row[0]] and "{" not in plain:
                    problems.append(f"{path}: {row[0]} reads differently with a plain CSV reader")
    return table


def die_tags(text):
    """The die glyph tags in a text, lower case, in order."""
    return [t.lower() for t in TAG.findall(text) if t.lower() in DIE_TAGS]
