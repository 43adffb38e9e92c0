#!/usr/bin/env python3
"""Tiles the built pictures of each bundle into one review sheet, labelled by asset-list entry.

Reads the manifest the builder leaves in its work folder, writes <bundle>.png sheets (one per
bundle, or only those named with --bundle) and rasterises them with rsvg-convert. The label
under a tile is the asset-list field that names the picture (CardArt[3], Back, CardBacks[17]).
"""

import argparse
import base64
import os
import subprocess
import sys

import json


def _entries(asset_list):
    """(label, resource path) for every picture named by an asset list, in its field order."""
    for key, value in asset_list.items():
        if key == "Kind":
            continue
        if isinstance(value, str):
            yield key, value
        elif isinstance(value, list):
            for i, v in enumerate(value):
                if v:
                    yield "%s[%d]" % (key, i), v
        elif isinstance(value, dict):
            for sub, v in value.items():
                yield "%s.%s" % (key, sub), v


def _esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def sheet(name, bundle, work, out_png, columns, tile_w, rsvg):
    files = bundle["Files"]
    prefix = ":%s/" % bundle["Root"]
    tiles = []
    for label, path in _entries(bundle["AssetList"]):
        png = os.path.join(work, files[path[len(prefix):]])
        tiles.append((label, png))
    if not tiles:
        return False
    sizes = []
    for _, png in tiles:
        with open(png, "rb") as f:
            head = f.read(24)
        sizes.append((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")))
    gap, label_h, title_h = 14, 30, 56
    tile_h = max(round(tile_w * h / w) for w, h in sizes)
    rows = (len(tiles) + columns - 1) // columns
    width = gap + columns * (tile_w + gap)
    height = title_h + rows * (tile_h + label_h + gap) + gap
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#0b0e17"/>' % (width, height),
             '<text x="%d" y="38" font-family="Inter, DejaVu Sans" font-size="26" font-weight="600" fill="#f0c060">%s</text>'
             % (gap, _esc("%s  (%s, %d pictures)" % (name, bundle["AssetList"]["Kind"], len(tiles))))]
    for n, ((label, png), (w, h)) in enumerate(zip(tiles, sizes)):
        col, row = n % columns, n // columns
        x = gap + col * (tile_w + gap)
        y = title_h + row * (tile_h + label_h + gap)
        th = round(tile_w * h / w)
        with open(png, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#222a3d"/>' % (x, y, tile_w, tile_h))
        parts.append('<image x="%d" y="%d" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/>'
                     % (x, y + (tile_h - th) // 2, tile_w, th, data))
        parts.append('<text x="%d" y="%d" font-family="Inter, DejaVu Sans" font-size="17" fill="#a7afc4">%s</text>'
                     % (x + 2, y + tile_h + 21, _esc(label)))
    parts.append("</svg>")
    svg_path = out_png[:-4] + ".svg"
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    subprocess.run([rsvg, "--output", out_png, svg_path], check=True)
    os.remove(svg_path)
    return True


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--work", required=True, help="the builder's work folder")
    ap.add_argument("--out", required=True, help="folder for the sheets")
    ap.add_argument("--bundle", action="append", help="only this bundle (e.g. book-decks/amberfall)")
    ap.add_argument("--columns", type=int, default=6)
    ap.add_argument("--tile", type=int, default=240, help="tile width in pixels")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args(argv)
    with open(os.path.join(args.work, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    wanted = {b[:-4] if b.endswith(".rcc") else b for b in args.bundle or []}
    made = 0
    for out_name, bundle in sorted(manifest.items()):
        name = out_name[:-4]
        if wanted and name not in wanted:
            continue
        target = os.path.join(args.out, name.replace("/", "--") + ".png")
        if sheet(name, bundle, args.work, target, args.columns, args.tile, args.rsvg):
            print(target)
            made += 1
    if wanted and made < len(wanted):
        print("contact_sheet: some bundles were not found in the manifest", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
