"""Composes the card pictures as SVG text from a deck's recipe and an emblem.

Every picture is made of the same layers, back to front: a backdrop that belongs to the deck
(its accent colour, a pattern and a horizon silhouette), a halo and a blurred copy of the
emblem in the picture's hue (the light behind it), a soft shadow, and the emblem itself,
crisp, filled with a pale tint of the hue. Backs and portraits use the same pieces in a
symmetric, framed arrangement.

The output depends only on the arguments: randomness comes from the deck's seed, so the
same recipe always gives the same bytes and the builder's content hashes stay stable.
"""

import colorsys
import math
import random

EMBLEM_GRID = 512.0


class Emblem:
    """Path data of one emblem on its 512 grid, and a transform on that grid (flips)."""

    def __init__(self, d, transform=""):
        self.d = d
        self.transform = transform


# ---- colours -------------------------------------------------------------------------------


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c))) for c in rgb)


def mix(a, b, t):
    """Colour a moved a fraction t toward colour b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def bright_excess(c):
    """0 for hues of middle brightness, up to 1 for very light ones."""
    r, g, b = _rgb(c)
    return max(0.0, min(1.0, ((0.299 * r + 0.587 * g + 0.114 * b) / 255 - 0.52) * 2))


def tint(c, lightness, saturation=1.0):
    """The colour's hue at a given lightness, its saturation scaled: vivid light tints."""
    r, g, b = (x / 255 for x in _rgb(c))
    h, _, sat = colorsys.rgb_to_hls(r, g, b)
    return _hex(tuple(x * 255 for x in colorsys.hls_to_rgb(h, lightness, min(1.0, sat * saturation))))


def _f(v):
    """Short, stable number formatting for path data."""
    return ("%.1f" % v).rstrip("0").rstrip(".")


# ---- horizons ------------------------------------------------------------------------------
# Each generator draws silhouettes standing on the baseline y0 across the width w, no taller
# than h, and returns SVG path data. The builder fills them in one colour.


def _poly(points):
    return "M" + "L".join("%s %s" % (_f(x), _f(y)) for x, y in points) + "Z"


def _spans(rng, w, lo, hi):
    x = -rng.uniform(0, hi * w)
    while x < w:
        step = rng.uniform(lo, hi) * w
        yield x, step
        x += step


def _roofs(rng, w, y0, h, crooked=False):
    parts = []
    for x, bw in _spans(rng, w, 0.07, 0.14):
        wall = h * rng.uniform(0.35, 0.7)
        roof = h * rng.uniform(0.18, 0.3)
        tilt = rng.uniform(-0.25, 0.25) * bw if crooked else 0
        lean = rng.uniform(-0.06, 0.06) * bw if crooked else 0
        pts = [(x, y0), (x + lean, y0 - wall), (x + bw / 2 + tilt, y0 - wall - roof),
               (x + bw + lean, y0 - wall), (x + bw, y0)]
        parts.append(_poly(pts))
        if rng.random() < 0.5:
            cx = x + bw * rng.uniform(0.6, 0.8) + lean
            top = y0 - wall - roof * 0.7 - h * rng.uniform(0.08, 0.16)
            parts.append(_poly([(cx, y0 - wall), (cx, top), (cx + bw * 0.1, top),
                                (cx + bw * 0.1, y0 - wall)]))
    return "".join(parts)


def _crooked(rng, w, y0, h):
    return _roofs(rng, w, y0, h, crooked=True)


def _spires(rng, w, y0, h):
    parts = [_roofs(rng, w, y0, h * 0.55)]
    for x, bw in _spans(rng, w, 0.16, 0.3):
        tw = bw * rng.uniform(0.16, 0.26)
        cx = x + bw * rng.uniform(0.3, 0.7)
        body = h * rng.uniform(0.45, 0.7)
        tip = h * rng.uniform(0.25, 0.4)
        parts.append(_poly([(cx - tw / 2, y0), (cx - tw / 2, y0 - body), (cx, y0 - body - tip),
                            (cx + tw / 2, y0 - body), (cx + tw / 2, y0)]))
    return "".join(parts)


def _towers(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.1, 0.2):
        tw = bw * rng.uniform(0.45, 0.8)
        tx = x + (bw - tw) / 2
        top = y0 - h * rng.uniform(0.5, 1.0)
        pts = [(tx, y0), (tx, top)]
        n = 4
        cw = tw / (2 * n - 1)
        for i in range(n):
            a = tx + 2 * i * cw
            pts += [(a, top - h * 0.09), (a + cw, top - h * 0.09), (a + cw, top)]
        pts[-1] = (tx + tw, top)
        pts += [(tx + tw, y0)]
        parts.append(_poly(pts))
        parts.append(_poly([(x, y0), (x, y0 - h * 0.3), (x + bw, y0 - h * 0.3), (x + bw, y0)]))
    return "".join(parts)


def _domes(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.12, 0.22):
        wall = h * rng.uniform(0.3, 0.55)
        r = bw * rng.uniform(0.25, 0.4)
        cx = x + bw / 2
        parts.append(_poly([(x, y0), (x, y0 - wall), (x + bw, y0 - wall), (x + bw, y0)]))
        parts.append("M%s %sA%s %s 0 0 1 %s %sZ" % (_f(cx - r), _f(y0 - wall), _f(r), _f(r * 1.1),
                                                   _f(cx + r), _f(y0 - wall)))
        parts.append(_poly([(cx - 1.5, y0 - wall - r * 1.1 + 2), (cx, y0 - wall - r * 1.1 - h * 0.12),
                            (cx + 1.5, y0 - wall - r * 1.1 + 2)]))
    return "".join(parts)


def _pagodas(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.14, 0.26):
        cx = x + bw / 2
        levels = rng.randint(2, 4)
        y = y0
        lw = bw * 0.42
        lh = h * 0.8 / levels
        for i in range(levels):
            parts.append(_poly([(cx - lw * 0.6, y), (cx - lw * 0.6, y - lh * 0.55),
                                (cx + lw * 0.6, y - lh * 0.55), (cx + lw * 0.6, y)]))
            ey = y - lh * 0.55
            parts.append("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
                _f(cx - lw * 1.15), _f(ey - lh * 0.18), _f(cx - lw * 0.6), _f(ey - lh * 0.1),
                _f(cx), _f(ey - lh * 0.5), _f(cx), _f(ey - lh * 0.5), _f(cx + lw * 0.6),
                _f(ey - lh * 0.1), _f(cx + lw * 1.15), _f(ey - lh * 0.18)))
            parts.append(_poly([(cx - lw * 1.15, ey - lh * 0.18), (cx + lw * 1.15, ey - lh * 0.18),
                                (cx + lw * 0.6, ey), (cx - lw * 0.6, ey)]))
            y = ey - lh * 0.3
            lw *= 0.8
        parts.append(_poly([(cx - 1.5, y), (cx, y - h * 0.14), (cx + 1.5, y)]))
    return "".join(parts)


def _pines(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.03, 0.07):
        th = h * rng.uniform(0.45, 1.0)
        tw = bw * rng.uniform(1.0, 1.5)
        cx = x + bw / 2
        pts = [(cx - tw * 0.08, y0)]
        tiers = 4
        for i in range(tiers):
            yb = y0 - th * (0.12 + 0.88 * i / tiers)
            half = tw / 2 * (1 - i / tiers * 0.75)
            pts.append((cx - half, yb))
            pts.append((cx - half * 0.4, yb - th * 0.1))
        pts.append((cx, y0 - th))
        right = [(2 * cx - px, py) for px, py in reversed(pts[1:])]
        pts += right + [(cx + tw * 0.08, y0)]
        parts.append(_poly(pts))
    return "".join(parts)


def _peaks(rng, w, y0, h):
    pts = [(0, y0)]
    x = 0.0
    y = y0 - h * rng.uniform(0.3, 0.6)
    pts.append((0, y))
    while x < w:
        x += w * rng.uniform(0.05, 0.13)
        up = rng.random() < 0.5
        y = y0 - h * (rng.uniform(0.65, 1.0) if up else rng.uniform(0.2, 0.5))
        pts.append((x, y))
    pts.append((w, y0))
    return _poly(pts)


def _hills(rng, w, y0, h):
    d = "M0 %s" % _f(y0)
    x = 0.0
    y = y0 - h * rng.uniform(0.3, 0.6)
    d += "L0 %s" % _f(y)
    while x < w:
        step = w * rng.uniform(0.18, 0.32)
        ny = y0 - h * rng.uniform(0.25, 0.7)
        d += "Q%s %s %s %s" % (_f(x + step / 2), _f(min(y, ny) - h * rng.uniform(0.15, 0.35)),
                               _f(x + step), _f(ny))
        x += step
        y = ny
    d += "L%s %sZ" % (_f(x), _f(y0))
    huts = []
    for _ in range(rng.randint(2, 4)):
        hx = rng.uniform(0.05, 0.95) * w
        hr = h * rng.uniform(0.1, 0.16)
        hy = y0 - h * 0.2
        huts.append("M%s %sA%s %s 0 0 1 %s %sZ" % (_f(hx - hr), _f(hy), _f(hr), _f(hr),
                                                   _f(hx + hr), _f(hy)))
    return d + "".join(huts)


def _waves(rng, w, y0, h):
    d = ""
    for row in range(3):
        base = y0 - h * (0.75 - row * 0.28)
        amp = h * rng.uniform(0.08, 0.14)
        step = w * rng.uniform(0.07, 0.11)
        x = -rng.uniform(0, step)
        d += "M%s %s" % (_f(x), _f(y0))
        d += "L%s %s" % (_f(x), _f(base))
        while x < w:
            d += "Q%s %s %s %s" % (_f(x + step * 0.3), _f(base - amp * 2), _f(x + step * 0.6), _f(base - amp * 0.6))
            d += "Q%s %s %s %s" % (_f(x + step * 0.8), _f(base + amp * 0.6), _f(x + step), _f(base))
            x += step
        d += "L%s %sZ" % (_f(x), _f(y0))
    return d


def _ship(rng, w, y0, h):
    # the ship lies off to one side: moored in the middle it would sail through the emblem
    cx = w * (rng.uniform(0.12, 0.2) if rng.random() < 0.5 else rng.uniform(0.8, 0.88))
    hw = w * 0.14
    hull_top = y0 - h * 0.45
    d = _poly([(cx - hw, hull_top), (cx + hw * 1.1, hull_top - h * 0.05), (cx + hw * 0.8, y0 - h * 0.12),
               (cx - hw * 0.8, y0 - h * 0.12)])
    for i, mx in enumerate((-0.45, 0.05, 0.55)):
        mxp = cx + mx * hw
        mh = h * (1.35 if i == 1 else 1.05)
        d += _poly([(mxp - 1.5, hull_top), (mxp - 1.5, hull_top - mh), (mxp + 1.5, hull_top - mh),
                    (mxp + 1.5, hull_top)])
        for s in range(2):
            sy = hull_top - mh * (0.9 - s * 0.42)
            sw = hw * (0.32 - s * 0.04)
            d += "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
                _f(mxp - sw), _f(sy), _f(mxp), _f(sy + mh * 0.08), _f(mxp + sw), _f(sy),
                _f(mxp + sw * 0.9), _f(sy + mh * 0.34), _f(mxp), _f(sy + mh * 0.4),
                _f(mxp - sw * 0.9), _f(sy + mh * 0.34))
    return d + _waves(rng, w, y0, h * 0.35)


def _reeds(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.012, 0.03):
        th = h * rng.uniform(0.4, 1.0)
        lean = rng.uniform(-0.08, 0.08) * th
        parts.append("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            _f(x), _f(y0), _f(x + lean * 0.3), _f(y0 - th * 0.6), _f(x + lean), _f(y0 - th),
            _f(x + lean * 0.3 + bw * 0.6), _f(y0 - th * 0.6), _f(x + bw * 0.8), _f(y0)))
        if rng.random() < 0.3:
            parts.append("M%s %sa3 7 0 1 0 0.1 0Z" % (_f(x + lean * 0.85), _f(y0 - th * 0.8)))
    return "".join(parts)


def _fence(rng, w, y0, h):
    parts = []
    bar_h = h * 0.55
    x = rng.uniform(0, 10)
    gap = w * 0.035
    gate = w * rng.uniform(0.35, 0.65)
    while x < w:
        hh = bar_h * (1.55 if abs(x - gate) < w * 0.08 else 1.0)
        parts.append(_poly([(x - 1.6, y0), (x - 1.6, y0 - hh), (x - 4, y0 - hh), (x, y0 - hh - 12),
                            (x + 4, y0 - hh), (x + 1.6, y0 - hh), (x + 1.6, y0)]))
        x += gap
    parts.append(_poly([(0, y0 - bar_h * 0.8), (w, y0 - bar_h * 0.8), (w, y0 - bar_h * 0.8 + 4),
                        (0, y0 - bar_h * 0.8 + 4)]))
    parts.append(_poly([(0, y0 - bar_h * 0.2), (w, y0 - bar_h * 0.2), (w, y0 - bar_h * 0.2 + 4),
                        (0, y0 - bar_h * 0.2 + 4)]))
    r = w * 0.08
    parts.append("M%s %sA%s %s 0 0 1 %s %sl-4 0A%s %s 0 0 0 %s %sZ" % (
        _f(gate - r), _f(y0 - bar_h * 1.2), _f(r), _f(r * 0.7), _f(gate + r), _f(y0 - bar_h * 1.2),
        _f(r - 4), _f(r * 0.7 - 4), _f(gate - r + 4), _f(y0 - bar_h * 1.2)))
    return "".join(parts)


def _columns(rng, w, y0, h):
    # porticoes: six slim columns on stepped podia, a low wall behind them, so the light between
    # the columns is a row of slots and not a band of bars
    parts = []
    for x, bw in _spans(rng, w, 0.3, 0.45):
        top = y0 - h * rng.uniform(0.6, 0.8)
        base = y0 - h * 0.14
        n = 6
        cw = bw * 0.035
        for i in range(n):
            cx = x + bw * (0.1 + 0.8 * i / (n - 1))
            parts.append(_poly([(cx - cw, base), (cx - cw, top), (cx + cw, top), (cx + cw, base)]))
            parts.append(_poly([(cx - cw * 1.7, top + h * 0.04), (cx - cw * 1.7, top),
                                (cx + cw * 1.7, top), (cx + cw * 1.7, top + h * 0.04)]))
        wall = base - (base - top) * 0.45
        parts.append(_poly([(x + bw * 0.1, base), (x + bw * 0.1, wall), (x + bw * 0.9, wall),
                            (x + bw * 0.9, base)]))
        parts.append(_poly([(x, top), (x + bw, top), (x + bw, top - h * 0.07), (x, top - h * 0.07)]))
        parts.append(_poly([(x - bw * 0.02, top - h * 0.07), (x + bw / 2, top - h * 0.3),
                            (x + bw * 1.02, top - h * 0.07)]))
        parts.append(_poly([(x + bw * 0.03, y0), (x + bw * 0.03, base), (x + bw * 0.97, base),
                            (x + bw * 0.97, y0)]))
        parts.append(_poly([(x - bw * 0.02, y0), (x - bw * 0.02, base + h * 0.07),
                            (x + bw * 1.02, base + h * 0.07), (x + bw * 1.02, y0)]))
    return "".join(parts)


def _tents(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.1, 0.18):
        top = y0 - h * rng.uniform(0.55, 0.95)
        eave = top + h * 0.3
        pts = [(x + bw * 0.1, y0), (x + bw * 0.1, eave), (x, eave), (x + bw / 2, top), (x + bw, eave),
               (x + bw * 0.9, eave), (x + bw * 0.9, y0)]
        parts.append(_poly(pts))
        sc = 4
        for i in range(sc):
            sx = x + bw * i / sc
            parts.append("M%s %sa%s %s 0 0 0 %s 0Z" % (_f(sx), _f(eave), _f(bw / sc / 2),
                                                      _f(h * 0.07), _f(bw / sc)))
        parts.append(_poly([(x + bw / 2 - 1, top), (x + bw / 2 - 1, top - h * 0.12), (x + bw / 2 + 8, top - h * 0.09),
                            (x + bw / 2 + 1, top - h * 0.06), (x + bw / 2 + 1, top)]))
    return "".join(parts)


def _lamps(rng, w, y0, h):
    parts = [_roofs(rng, w, y0, h * 0.5)]
    for x, bw in _spans(rng, w, 0.2, 0.32):
        px = x + bw * 0.5
        top = y0 - h * rng.uniform(0.8, 1.0)
        parts.append(_poly([(px - 1.8, y0), (px - 1.8, top), (px + 1.8, top), (px + 1.8, y0)]))
        lw = 9
        parts.append(_poly([(px - lw, top), (px - lw * 0.7, top - 18), (px + lw * 0.7, top - 18), (px + lw, top)]))
        parts.append(_poly([(px - lw - 2, top - 18), (px, top - 28), (px + lw + 2, top - 18)]))
    return "".join(parts)


def _thorns(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.05, 0.1):
        th = h * rng.uniform(0.45, 1.0)
        bend = rng.uniform(-0.5, 0.5) * bw
        parts.append("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            _f(x), _f(y0), _f(x + bend), _f(y0 - th * 0.6), _f(x + bend * 1.6 + bw * 0.3), _f(y0 - th),
            _f(x + bend + bw * 0.3), _f(y0 - th * 0.55), _f(x + bw * 0.35), _f(y0)))
        for k in range(3):
            t = 0.25 + 0.2 * k
            sx = x + bend * t * 1.2 + bw * 0.15
            sy = y0 - th * t
            side = 1 if k % 2 else -1
            parts.append(_poly([(sx, sy), (sx + side * bw * 0.35, sy - th * 0.06), (sx, sy - th * 0.05)]))
    return "".join(parts)


def _crystals(rng, w, y0, h):
    parts = []
    for x, bw in _spans(rng, w, 0.06, 0.14):
        for _ in range(rng.randint(1, 3)):
            cw = bw * rng.uniform(0.14, 0.26)
            ch = h * rng.uniform(0.35, 1.0)
            cx = x + rng.uniform(0.2, 0.8) * bw
            ang = math.radians(rng.uniform(-25, 25))
            dx = math.sin(ang) * ch
            dy = math.cos(ang) * ch
            parts.append(_poly([(cx - cw / 2, y0), (cx - cw / 2 + dx * 0.62, y0 - dy * 0.62),
                                (cx + dx, y0 - dy), (cx + cw / 2 + dx * 0.62, y0 - dy * 0.62),
                                (cx + cw / 2, y0)]))
    return "".join(parts)


def _graves(rng, w, y0, h):
    d = "M0 %sQ%s %s %s %sL%s %sZ" % (_f(y0), _f(w / 2), _f(y0 - h * 0.5), _f(w), _f(y0), _f(w), _f(y0))
    for x, bw in _spans(rng, w, 0.08, 0.15):
        cx = x + bw / 2
        gh = h * rng.uniform(0.35, 0.65)
        base = y0 - h * 0.12
        if rng.random() < 0.4:
            t = bw * 0.05
            d += _poly([(cx - t, base), (cx - t, base - gh * 0.65), (cx - bw * 0.2, base - gh * 0.65),
                        (cx - bw * 0.2, base - gh * 0.8), (cx - t, base - gh * 0.8), (cx - t, base - gh),
                        (cx + t, base - gh), (cx + t, base - gh * 0.8), (cx + bw * 0.2, base - gh * 0.8),
                        (cx + bw * 0.2, base - gh * 0.65), (cx + t, base - gh * 0.65), (cx + t, base)])
        else:
            sw = bw * 0.2
            d += "M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sZ" % (
                _f(cx - sw), _f(base), _f(cx - sw), _f(base - gh + sw), _f(sw), _f(sw),
                _f(cx + sw), _f(base - gh + sw), _f(cx + sw), _f(base))
    return d


def _flames(rng, w, y0, h):
    d = "M0 %s" % _f(y0)
    x = 0.0
    while x < w:
        fw = w * rng.uniform(0.04, 0.08)
        fh = h * rng.uniform(0.4, 1.0)
        lean = rng.uniform(-0.5, 0.5) * fw
        d += "Q%s %s %s %sQ%s %s %s %s" % (_f(x), _f(y0 - fh * 0.5), _f(x + fw / 2 + lean), _f(y0 - fh),
                                           _f(x + fw), _f(y0 - fh * 0.45), _f(x + fw), _f(y0 - h * 0.1))
        x += fw
    d += "L%s %sZ" % (_f(x), _f(y0))
    return d


HORIZONS = {
    "roofs": _roofs, "crooked": _crooked, "spires": _spires, "towers": _towers, "domes": _domes,
    "pagodas": _pagodas, "pines": _pines, "peaks": _peaks, "hills": _hills, "waves": _waves,
    "ship": _ship, "reeds": _reeds, "fence": _fence, "columns": _columns, "tents": _tents,
    "lamps": _lamps, "thorns": _thorns, "crystals": _crystals, "graves": _graves, "flames": _flames,
}

PATTERNS = ("rays", "rings", "lattice", "stars", "mist", "chevrons")


def horizon_path(kind, seed, w, y0, h):
    rng = random.Random("%s/%d/%d" % (kind, seed, round(w)))
    return HORIZONS[kind](rng, w, y0, h) + _poly([(0, y0 - 1), (w, y0 - 1), (w, y0 + 400), (0, y0 + 400)])


# ---- patterns ------------------------------------------------------------------------------


def _pattern(kind, count, seed, w, h, cx, cy, colour, opacity):
    """A faint pattern over the backdrop, centred on (cx, cy)."""
    rng = random.Random("pattern/%s/%d" % (kind, seed))
    reach = math.hypot(max(cx, w - cx), max(cy, h - cy)) * 1.05
    out = []
    if kind == "rays":
        n = max(4, count)
        for i in range(n):
            a0 = 2 * math.pi * i / n
            a1 = a0 + math.pi / n
            out.append(_poly([(cx, cy), (cx + reach * math.cos(a0), cy + reach * math.sin(a0)),
                              (cx + reach * math.cos(a1), cy + reach * math.sin(a1))]))
        return '<path d="%s" fill="%s" opacity="%s"/>' % ("".join(out), colour, _f(opacity * 100) + "%")
    if kind == "rings":
        n = max(2, count)
        rings = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (_f(cx), _f(cy), _f(reach * (i + 1) / n))
                        for i in range(n))
        return ('<g fill="none" stroke="%s" stroke-width="%s" opacity="%s">%s</g>'
                % (colour, _f(w / 160), _f(opacity * 180) + "%", rings)
                + _pattern("rays", 36, seed, w, h, cx, cy, colour, opacity * 0.5))
    if kind == "lattice":
        n = max(3, count)
        step = w / n
        lines = []
        for i in range(-2 * n, 2 * n + 1):
            x = cx + i * step
            lines.append("M%s %sL%s %s" % (_f(x - h), _f(-1), _f(x + h), _f(h + 1)))
            lines.append("M%s %sL%s %s" % (_f(x + h), _f(-1), _f(x - h), _f(h + 1)))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                % ("".join(lines), colour, _f(w / 220), _f(opacity * 160) + "%")
                + _pattern("rays", 24, seed, w, h, cx, cy, colour, opacity * 0.6))
    if kind == "stars":
        dots = []
        for _ in range(max(8, count)):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.75)
            r = rng.uniform(0.5, 1.8) * w / 480
            dots.append('<circle cx="%s" cy="%s" r="%s" opacity="%s"/>' % (_f(x), _f(y), _f(r),
                                                                           _f(rng.uniform(0.35, 1.0))))
        return ('<g fill="%s" opacity="%s">%s</g>' % (lighten(colour, 0.3), _f(min(1.0, opacity * 7) * 100) + "%",
                                                      "".join(dots))
                + _pattern("rays", 20, seed, w, h, cx, cy, colour, opacity * 0.7))
    if kind == "mist":
        bands = []
        n = max(3, count)
        for i in range(n):
            y = h * (0.15 + 0.7 * i / n) + rng.uniform(-8, 8)
            amp = rng.uniform(6, 14) * h / 384
            d = "M0 %s" % _f(y)
            x = 0.0
            step = w / 4
            while x < w:
                d += "Q%s %s %s %s" % (_f(x + step / 2), _f(y + rng.choice((-amp, amp))), _f(x + step), _f(y))
                x += step
            bands.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="%s"/>'
                         % (d, colour, _f(rng.uniform(6, 14) * h / 384), _f(rng.uniform(0.5, 1.0))))
        return ('<g opacity="%s">%s</g>' % (_f(opacity * 200) + "%", "".join(bands))
                + _pattern("rays", 16, seed, w, h, cx, cy, colour, opacity * 0.6))
    if kind == "chevrons":
        n = max(3, count)
        step = h / n
        d = ""
        for i in range(-1, n + 2):
            y = i * step
            d += "M0 %sL%s %sL%s %s" % (_f(y + step * 0.5), _f(w / 2), _f(y), _f(w), _f(y + step * 0.5))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                % (d, colour, _f(w / 120), _f(opacity * 130) + "%")
                + _pattern("rays", 28, seed, w, h, cx, cy, colour, opacity * 0.6))
    raise ValueError("unknown pattern %r" % kind)


# ---- pieces --------------------------------------------------------------------------------


class Svg:
    """Accumulates defs and body for one picture; ids are local to it."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def id(self, stem):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox", extra=""):
        gid = self.id("r")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="%s"%s>%s</radialGradient>'
                         % (gid, _f(cx), _f(cy), _f(r), units, extra, _stops(stops)))
        return "url(#%s)" % gid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.id("l")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, _stops(stops)))
        return "url(#%s)" % gid

    def blur(self, sigma, grow=0.4):
        fid = self.id("b")
        self.defs.append('<filter id="%s" x="-%s" y="-%s" width="%s" height="%s"><feGaussianBlur stdDeviation="%s"/></filter>'
                         % (fid, _f(grow), _f(grow), _f(1 + 2 * grow), _f(1 + 2 * grow), _f(sigma)))
        return "url(#%s)" % fid

    def add(self, s):
        self.body.append(s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (_f(off), col,
                                                              "" if op == 1 else ' stop-opacity="%s"' % _f(op)))
    return "".join(out)


def _emblem(svg, emblem, cx, cy, size, hue, glow, fill_top, fill_bottom, glow_strength=1.0):
    """The lit emblem: a halo, two blurred copies in the hue, a shadow and the crisp shape."""
    s = size / EMBLEM_GRID
    tr = 'transform="translate(%s %s) scale(%s)"' % (_f(cx - size / 2), _f(cy - size / 2), "%.5f" % s)
    pid = svg.id("e")
    flip = ' transform="%s"' % emblem.transform if emblem.transform else ""
    svg.defs.append('<path id="%s" d="%s"%s/>' % (pid, emblem.d, flip))
    halo = svg.radial([(0, lighten(glow, 0.35), 0.6 * glow_strength), (0.45, glow, 0.3 * glow_strength),
                       (1, glow, 0)])
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (_f(cx), _f(cy), _f(size * 0.62), halo))
    wide = svg.blur(size * 0.075, 0.5)
    svg.add('<g filter="%s" opacity="%s"><use xlink:href="#%s" %s fill="%s"/></g>'
            % (wide, _f(min(1.0, 0.95 * glow_strength)), pid, tr, lighten(glow, 0.25)))
    tight = svg.blur(size * 0.022, 0.3)
    svg.add('<g filter="%s" opacity="%s"><use xlink:href="#%s" %s fill="%s"/></g>'
            % (tight, _f(min(1.0, 0.9 * glow_strength)), pid, tr, lighten(glow, 0.55)))
    shade = svg.blur(size * 0.012, 0.2)
    svg.add('<g filter="%s" opacity="0.6" transform="translate(%s %s)"><use xlink:href="#%s" %s fill="%s"/></g>'
            % (shade, _f(size * 0.01), _f(size * 0.018), pid, tr, darken(hue, 0.75)))
    fill = svg.linear([(0, fill_top), (1, fill_bottom)], 0, 0, 0, 1)
    svg.add('<use xlink:href="#%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-opacity="%s"/>'
            % (pid, tr, fill, darken(hue, 0.45), _f(1.2 / s), _f(0.35 + 0.35 * bright_excess(hue))))


# ---- pictures ------------------------------------------------------------------------------


def card_art(w, h, deck, looks, hue, emblem, mood="lit"):
    """A card picture: the deck's backdrop lit in `hue`, the emblem in front.

    mood "lit" is the normal face, "ready" a brighter, fate-lit face (a readied talent),
    "spent" a dimmed face (a used stunt) that stays readable.
    """
    ground0, ground1 = looks["Ground"]
    accent = deck["Accent"]
    svg = Svg(w, h)
    cx, cy = w / 2, h * 0.46
    strength = {"lit": 1.0, "ready": 1.25, "spent": 0.45}[mood]
    if mood == "spent":
        centre, mid, edge = mix(hue, ground1, 0.45), mix(hue, ground0, 0.65), mix(accent, ground0, 0.85)
    else:
        # bright hues (amber, fate's gold) are dimmed behind the emblem, or it would not stand out
        k = bright_excess(hue)
        mid = darken(hue, 0.35 * k)
        centre = lighten(mid, (0.14 if mood == "lit" else 0.3) * (1 - k))
        edge = darken(mix(hue, accent, 0.3), 0.7)
    base = svg.radial([(0, centre), (0.3, mid), (0.7, darken(mix(hue, edge, 0.3), 0.35)), (1, edge)], 0.5, 0.46, 0.66)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, base))
    svg.add(_pattern(deck["Pattern"], deck["Count"], deck["Seed"], w, h, cx, cy, "#ffffff",
                     0.07 * (0.6 if mood == "spent" else 1.0) * (1.3 if mood == "ready" else 1.0)))
    # the accent creeps in from the corners, so the deck shows even on a bright card
    deep = mix(darken(accent, 0.55), darken(hue, 0.6), 0.3)
    vign = svg.radial([(0.4, deep, 0), (0.75, deep, 0.45), (1, darken(deep, 0.4), 0.85)],
                      0.5, 0.46, 0.78)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, vign))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-opacity="0.13" stroke-width="%s"/>'
            % (_f(cx), _f(cy), _f(h * 0.41), _f(h / 190)))
    # the deck's own sky glows along the horizon
    dusk = svg.linear([(0.45, lighten(accent, 0.15), 0), (0.9, lighten(accent, 0.15), 0.5 * (0.5 if mood == "spent" else 1))])
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, dusk))
    # horizon: a far layer tinted by the hue, a near layer nearly black
    back_kind, front_kind = deck["Horizon"]
    far = mix(darken(hue, 0.55), darken(accent, 0.5), 0.6)
    svg.add('<path d="%s" fill="%s" opacity="0.55"/>' % (horizon_path(back_kind, deck["Seed"], w, h * 0.93, h * 0.3), far))
    near = mix(ground0, darken(accent, 0.6), 0.35)
    svg.add('<path d="%s" fill="%s" opacity="0.88"/>' % (horizon_path(front_kind, deck["Seed"] + 1, w, h * 1.0, h * 0.2), near))
    glow = looks["Hues"]["Fate"] if mood == "ready" else hue
    if mood == "spent":
        top, bottom = mix(looks["Hues"]["Muted"], "#ffffff", 0.25), mix(looks["Hues"]["Muted"], hue, 0.35)
    else:
        top, bottom = tint(glow, 0.95, 1.0), tint(glow, 0.74, 1.1)
    _emblem(svg, emblem, cx, cy, h * 0.72, hue, glow, top, bottom, strength)
    # a thin top sheen gives the card art its glassy finish
    sheen = svg.linear([(0, "#ffffff", 0.05), (0.2, "#ffffff", 0)], 0, 0, 0, 1)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, sheen))
    return svg.text()


def showdown_art(w, h, deck, looks, emblem):
    """The showdown card: the book's backdrop under fate's gold, with a double ring."""
    text = card_art(w, h, deck, looks, looks["Hues"]["Fate"], emblem)
    ring = ('<g fill="none" stroke="#fff6dc" stroke-opacity="0.5"><circle cx="%s" cy="%s" r="%s" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" stroke-width="%s" stroke-dasharray="%s %s"/></g>'
            % (_f(w / 2), _f(h * 0.46), _f(h * 0.445), _f(h / 150), _f(w / 2), _f(h * 0.46), _f(h * 0.47),
               _f(h / 260), _f(h / 60), _f(h / 90)))
    return text.replace("</svg>", ring + "</svg>")


def back_art(w, h, deck, looks, trim, emblem, octagon=False):
    """A deck back: symmetric, framed, the deck's accent field with a central medallion.

    Book backs carry a round medallion, character backs an octagonal one, so the two kinds
    differ in shape as well as in trim colour.
    """
    ground0, ground1 = looks["Ground"]
    accent = deck["Accent"]
    svg = Svg(w, h)
    cx, cy = w / 2, h / 2
    field = svg.radial([(0, mix(accent, ground1, 0.35)), (0.55, mix(darken(accent, 0.45), ground0, 0.35)),
                        (1, mix(darken(accent, 0.75), ground0, 0.5))], 0.5, 0.5, 0.7)
    svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, field))
    clip = svg.id("c")
    m1 = w * 0.05
    svg.defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
                    % (clip, _f(m1), _f(m1), _f(w - 2 * m1), _f(h - 2 * m1), _f(w * 0.03)))
    # the pattern is made symmetric by drawing it mirrored on both axes
    pat = _pattern(deck["Pattern"], deck["Count"], deck["Seed"], w, h, cx, cy, trim, 0.06)
    svg.add('<g clip-path="url(#%s)">%s<g transform="matrix(-1 0 0 1 %d 0)">%s</g>'
            '<g transform="matrix(1 0 0 -1 0 %d)">%s</g></g>' % (clip, pat, w, pat, h, pat))
    rays = _pattern("rays", deck["Count"] * 2 if deck["Count"] < 12 else deck["Count"], deck["Seed"],
                    w, h, cx, cy, lighten(accent, 0.5), 0.08)
    svg.add('<g clip-path="url(#%s)">%s</g>' % (clip, rays))
    # frame: a bold outer line, a fine inner one, diamonds in the corners and on the axes
    m2 = w * 0.075
    svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="%s"/>'
            % (_f(m1), _f(m1), _f(w - 2 * m1), _f(h - 2 * m1), _f(w * 0.03), trim, _f(w * 0.012)))
    svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-opacity="0.6" stroke-width="%s"/>'
            % (_f(m2), _f(m2), _f(w - 2 * m2), _f(h - 2 * m2), _f(w * 0.02), trim, _f(w * 0.004)))
    dm = w * 0.028
    for x, y in ((m2, m2), (w - m2, m2), (m2, h - m2), (w - m2, h - m2), (cx, m2), (cx, h - m2),
                 (m2, cy), (w - m2, cy)):
        svg.add('<path d="%s" fill="%s"/>' % (_poly([(x, y - dm), (x + dm, y), (x, y + dm), (x - dm, y)]), trim))
    # medallion
    r = w * 0.33
    med = svg.radial([(0, mix(accent, "#ffffff", 0.12)), (0.7, darken(accent, 0.35)), (1, darken(accent, 0.65))])
    if octagon:
        def octa(rr):
            return _poly([(cx + rr * math.cos(math.pi / 8 + i * math.pi / 4), cy + rr * math.sin(math.pi / 8 + i * math.pi / 4))
                          for i in range(8)])
        svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                % (octa(r * 1.04), med, trim, _f(w * 0.012)))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="%s"/>'
                % (octa(r * 0.9), trim, _f(w * 0.004)))
    else:
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                % (_f(cx), _f(cy), _f(r), med, trim, _f(w * 0.012)))
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="%s"/>'
                % (_f(cx), _f(cy), _f(r * 0.88), trim, _f(w * 0.004)))
    beads = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        beads.append('<circle cx="%s" cy="%s" r="%s"/>' % (_f(cx + r * 1.1 * math.cos(a)), _f(cy + r * 1.1 * math.sin(a)),
                                                          _f(w * (0.008 if i % 2 else 0.013))))
    svg.add('<g fill="%s">%s</g>' % (trim, "".join(beads)))
    # arrows of light toward the medallion along both axes
    for sx, sy in ((0, -1), (0, 1)):
        tip = (cx, cy + sy * (r * 1.22))
        far = (cx, cy + sy * (h / 2 - m2 - dm * 2))
        svg.add('<path d="%s" fill="%s" opacity="0.7"/>'
                % (_poly([tip, (cx - w * 0.025, (tip[1] + far[1]) / 2), far, (cx + w * 0.025, (tip[1] + far[1]) / 2)]), trim))
    glow = lighten(accent, 0.25)
    _emblem(svg, emblem, cx, cy, r * 1.45, accent, glow, lighten(trim, 0.85), lighten(trim, 0.35), 1.0)
    return svg.text()


def portrait_art(w, h, deck, looks, emblem, circle=False):
    """A character portrait; the composition fits the inscribed circle, so it crops round."""
    ground0, ground1 = looks["Ground"]
    accent = deck["Accent"]
    svg = Svg(w, h)
    cx, cy = w / 2, h / 2
    field = svg.radial([(0, mix(accent, looks["Panel"], 0.25)), (0.6, mix(darken(accent, 0.5), ground1, 0.3)),
                        (1, mix(darken(accent, 0.75), ground0, 0.4))], 0.5, 0.45, 0.6)
    body = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, field),
            _pattern(deck["Pattern"], deck["Count"], deck["Seed"], w, h, cx, cy * 0.9, "#ffffff", 0.05)]
    near = mix(ground0, darken(accent, 0.6), 0.4)
    body.append('<path d="%s" fill="%s" opacity="0.6"/>' % (horizon_path(deck["Horizon"][1], deck["Seed"] + 1, w, h * 1.0, h * 0.22), near))
    if circle:
        clip = svg.id("c")
        svg.defs.append('<clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (clip, _f(cx), _f(cy), _f(w / 2)))
        svg.add('<g clip-path="url(#%s)">' % clip)
    for b in body:
        svg.add(b)
    _emblem(svg, emblem, cx, cy * 1.04, w * 0.66, accent, lighten(accent, 0.2), lighten(accent, 0.92),
            lighten(accent, 0.45), 0.6)
    if circle:
        svg.add("</g>")
    return svg.text()
