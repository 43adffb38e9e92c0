#!/usr/bin/env python3
"""The game's icon, composed like the portraits: a lantern lit in fate's gold over the ground,
on a rounded square. Writes <out>/zelk.svg and <out>/<size>/zelk.png for each size asked for.

    python3 tools/art/build_icon.py --out build/release/assets/icon --sizes 48,64,128,256,512
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_art  # noqa: E402
import compose  # noqa: E402

EMBLEM = "lantern-flame"
SIZE = 512


def icon_svg(looks, emblem):
    # The backdrop of a deck of the icon's own: fate's gold, a ring of rays and low roofs.
    deck = {"Accent": looks["Hues"]["Fate"], "Pattern": "rays", "Count": 24, "Seed": 7,
            "Horizon": ["roofs", "roofs"]}
    text = compose.portrait_art(SIZE, SIZE, deck, looks, emblem)
    # Rounded corners, as desktops show application icons.
    radius = SIZE * 0.18
    clip = ('<clipPath id="icon-corners"><rect width="%d" height="%d" rx="%s"/></clipPath>'
            % (SIZE, SIZE, compose._f(radius)))
    start = text.index(">") + 1  # after the opening <svg ...>
    end = text.rindex("</svg>")
    return (text[:start] + "<defs>" + clip + '</defs><g clip-path="url(#icon-corners)">' + text[start:end] + "</g>"
            + text[end:])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    parser.add_argument("--sizes", default="48,64,128,256,512")
    parser.add_argument("--icons", default=build_art.DEFAULT_ICONS)
    parser.add_argument("--looks", default=os.path.join(build_art.ROOT, "assets", "art", "recipes", "looks.json"))
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()
    with open(args.looks, encoding="utf-8") as f:
        looks = json.load(f)
    emblem = build_art.emblem_path(build_art.load_icons(args.icons), EMBLEM)
    os.makedirs(args.out, exist_ok=True)
    svg = os.path.join(args.out, "zelk.svg")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(icon_svg(looks, emblem))
    for size in [int(s) for s in args.sizes.split(",") if s]:
        folder = os.path.join(args.out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), "-o", os.path.join(folder, "zelk.png"), svg],
                       check=True)


if __name__ == "__main__":
    main()
