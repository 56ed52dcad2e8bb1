#!/usr/bin/env python3
"""Draw the Titanium skin and TAVRO's own pictures.

    tools/make_titanium_skin.py [SKIN_DIR] [--images IMAGES_DIR]

SKIN_DIR defaults to Skins/Titanium and IMAGES_DIR to shell/images, both below
the repository root.  Everything is drawn from code: brushing noise comes from
a fixed seed and no file carries a timestamp, so every run writes
byte-identical files.  Needs Python 3 and Pillow (Debian: python3-pil).

The skinned controls cut these pictures into pieces and copy them opaquely,
without stretching, repeating the middle tiles.  So every piece sits exactly
at the rectangle its control reads, and every surface that gets repeated is
brushed in one direction only: horizontal strips vary from row to row and
are constant along a row, vertical strips vary from column to column and are
constant down a column.  A tile then joins its neighbours and itself without
a seam whatever the phase at which a control cuts or places it.
"""

import argparse
import math
import random
import sys
from pathlib import Path

try:
    from PIL import Image, ImageChops, ImageDraw, ImageFilter
except ImportError:
    sys.exit("make_titanium_skin.py needs Pillow: apt-get install python3-pil "
             "(then run it with the system's python3)")

SEED = 20240611

# The program's dark grey window background, 0x4B4A4A as 0x00BBGGRR.  Pixels
# outside rounded corners take this colour so that opaque copies blend in.
BG = (74.0, 74.0, 75.0)

EDGE = 30.0          # outline grey
SUPERSAMPLE = 8      # for anti-aliased shapes


# --------------------------------------------------------------------------
# Colour and noise helpers
# --------------------------------------------------------------------------

def ti(g):
    """Titanium colour of grey level g: a slightly cool, blue-leaning grey."""
    return (g * 0.965 + 2.5, g * 0.985 + 1.5, g * 1.015 + 2.0)


def ti_blue(g):
    """Lightly anodised titanium, used for the list's highlight bar."""
    return (g * 0.90 + 2.0, g * 0.955 + 2.0, g * 1.03 + 2.0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp8(v):
    if v <= 0:
        return 0
    if v >= 255:
        return 255
    return int(v + 0.5)


def rng(name):
    # A string seed is hashed with SHA-512, so it does not depend on
    # PYTHONHASHSEED or on the order in which the streams are drawn.
    return random.Random("titanium/%d/%s" % (SEED, name))


def brush(name, n, amp):
    """n periodic brushing offsets in [-amp, amp]-ish: one per row (or column).

    The smoothing wraps around, so a band built from these values repeats
    without a seam every n rows."""
    r = rng(name)
    raw = [r.uniform(-1.0, 1.0) for _ in range(n)]
    for i in range(n):
        if r.random() < 0.2:          # an occasional deeper scratch
            raw[i] += 1.4 if r.random() < 0.5 else -1.4
    out = []
    for i in range(n):
        v = 0.6 * raw[i] + 0.2 * (raw[i - 1] + raw[(i + 1) % n])
        out.append(v * amp)
    return out


def brushed_field(name, w, h, amp, streak=9):
    """A 2-D brushed texture (for pictures that are never tiled): horizontal
    streaks of varying length on top of row noise."""
    r = rng(name)
    rows = brush(name + "/rows", h, amp * 0.7)
    norm = math.sqrt(2 * streak + 1) * 0.55
    field = []
    span = 2 * streak + 1
    for y in range(h):
        prefix = [0.0]
        for _ in range(w + span):
            prefix.append(prefix[-1] + r.uniform(-1.0, 1.0))
        field.append([rows[y] + amp * 0.6 * (prefix[x + span] - prefix[x]) / span * norm
                      for x in range(w)])
    return field


# --------------------------------------------------------------------------
# A small RGB canvas working in floats
# --------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=BG):
        self.w, self.h = w, h
        self.px = [[tuple(fill)] * w for _ in range(h)]

    def put(self, x, y, c):
        self.px[y][x] = tuple(c)

    def get(self, x, y):
        return self.px[y][x]

    def over(self, x, y, c, a):
        """Lay colour c over pixel (x, y) with coverage a (0..1)."""
        if a <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        if a >= 1.0:
            self.px[y][x] = tuple(c)
        else:
            self.px[y][x] = mix(self.px[y][x], c, a)

    def paint(self, mask, colour_at, dx=0, dy=0):
        """Lay colour_at(x, y) over every pixel that the mask covers."""
        for y in range(mask.h):
            for x in range(mask.w):
                a = mask.a[y][x]
                if a > 0.0:
                    self.over(x + dx, y + dy, colour_at(x + dx, y + dy), a)

    def image(self):
        im = Image.new("RGB", (self.w, self.h))
        im.putdata([tuple(clamp8(v) for v in c) for row in self.px for c in row])
        return im


class Mask:
    """Coverage values 0..1 of a shape, drawn supersampled and box-filtered."""

    def __init__(self, w, h, draw_fn=None, image=None):
        if image is None:
            ss = SUPERSAMPLE
            big = Image.new("L", (w * ss, h * ss), 0)
            draw_fn(ImageDraw.Draw(big), ss)
            image = big.resize((w, h), Image.BOX)
        self.w, self.h = image.size
        self.im = image
        data = list(image.getdata())
        self.a = [[data[y * self.w + x] / 255.0 for x in range(self.w)]
                  for y in range(self.h)]

    def shifted(self, dx, dy):
        return Mask(0, 0, image=_shift(self.im, dx, dy))

    def minus(self, other):
        return Mask(0, 0, image=ImageChops.subtract(self.im, other.im))

    def blurred(self, radius):
        return Mask(0, 0, image=self.im.filter(ImageFilter.GaussianBlur(radius)))


def _shift(im, dx, dy):
    out = Image.new("L", im.size, 0)
    out.paste(im, (dx, dy))
    return out


def box(x0, y0, x1, y1, ss):
    """Supersampled coordinates of the pixel block x0..x1, y0..y1 (inclusive;
    fractions allowed)."""
    return [x0 * ss, y0 * ss, (x1 + 1) * ss - 1, (y1 + 1) * ss - 1]


def rounded(w, h, x0, y0, x1, y1, radius):
    return Mask(w, h, lambda d, ss: d.rounded_rectangle(
        box(x0, y0, x1, y1, ss), radius=radius * ss, fill=255))


# --------------------------------------------------------------------------
# The at sign, drawn from arcs and strokes so that it needs no font
# --------------------------------------------------------------------------

def draw_at(d, ss, cx, cy, radius, stroke, gap=42.0):
    """An at sign centred on (cx, cy); radius is that of the outer stroke's
    centre line.  Coordinates in pixels, drawn at ss times."""
    R, w = radius * ss, stroke * ss
    cx, cy = cx * ss, cy * ss
    ri = R * 0.43                      # the small "a"
    half = w / 2.0

    def ring(px, py, r, start, end):
        d.arc([px - r - half, py - r - half, px + r + half, py + r + half],
              start, end, fill=255, width=int(round(w)))

    def dot(px, py):
        d.ellipse([px - half, py - half, px + half, py + half], fill=255)

    # Outer stroke: from the lower right, round the bottom, left and top,
    # down to three o'clock where the tail of the "a" joins it.
    ring(cx, cy, R, gap, 360)
    a = math.radians(gap)
    dot(cx + R * math.cos(a), cy + R * math.sin(a))
    # The "a": a ring, its stem on the right, and a tail curling into the
    # outer stroke.
    ring(cx, cy, ri, 0, 360)
    sx = cx + ri
    d.rectangle([sx - half, cy - ri * 1.05, sx + half, cy], fill=255)
    dot(sx, cy - ri * 1.05)
    tr = (R - ri) / 2.0
    ring(sx + tr, cy, tr, 0, 180)


def at_mask(w, h, cx, cy, radius, stroke, gap=42.0):
    return Mask(w, h, lambda d, ss: draw_at(d, ss, cx, cy, radius, stroke, gap))


# --------------------------------------------------------------------------
# Frame profiles shared by the caption strip and the border pieces
# --------------------------------------------------------------------------

# A raised bar 10 px thick, lit side first: outline, highlight, metal,
# shadow, outline.  The left and top bars start at their outer edge, the
# right and bottom bars at their inner edge, so that light always comes from
# the top left.
FRAME_BAR = [EDGE, 226, 198, 172, 166, 162, 158, 150, 112, EDGE]


def bar_values(name, profile):
    """Profile plus brushing on the metal positions."""
    noise = brush(name, len(profile), 3.0)
    out = []
    for i, v in enumerate(profile):
        out.append(v + (noise[i] if 3 <= i <= len(profile) - 3 else 0.0))
    return out


LEFT_BAR = bar_values("frame/left", FRAME_BAR)      # by column, from x = 0
RIGHT_BAR = bar_values("frame/right", FRAME_BAR)    # by column, from inner edge
BOTTOM_BAR = bar_values("frame/bottom", FRAME_BAR)  # by row, from inner edge


def caption_rows():
    """Grey level of each of the 48 rows of the caption strip."""
    rows = [0.0] * 48
    noise = brush("caption/rows", 48, 5.0)
    rows[0] = EDGE
    rows[1] = 232
    rows[2] = 204
    for y in range(3, 38):                      # the title plate
        t = (y - 3) / 34.0
        rows[y] = 178 - 40 * t + noise[y]
    rows[38] = 116                              # an engraved groove
    rows[39] = 92
    rows[40] = 204
    for y in range(41, 46):                     # the rail along the bottom
        rows[y] = 164 - 3 * (y - 41) + noise[y] * 0.7
    rows[46] = 110
    rows[47] = EDGE
    return rows


CAPTION = caption_rows()
CAPTION_H = 48
CAPTION_LEFT_W = 60
CAPTION_CENTER_W = 100     # the first 50 columns are the repeated pattern
CAPTION_RIGHT_W = 96
CAPTION_BTN = 19           # caption buttons are 19 x 19 at y = 3
CAPTION_BTN_TOP = 3


def caption_left():
    w, h = CAPTION_LEFT_W, CAPTION_H
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            if y > x + 38 and x < 10:
                g = LEFT_BAR[x]                 # mitred into the left border
            elif y == 0:
                g = EDGE
            elif x < 3 and y < 47:
                g = LEFT_BAR[x] if not (y == 1 and x == 2) else CAPTION[1]
            else:
                g = CAPTION[y]
            c.put(x, y, ti(g))
    badge(c, 14, 7, 26)
    return c


def caption_center():
    c = Canvas(CAPTION_CENTER_W, CAPTION_H)
    for y in range(CAPTION_H):
        for x in range(CAPTION_CENTER_W):
            c.put(x, y, ti(CAPTION[y]))
    return c


def caption_right():
    w, h = CAPTION_RIGHT_W, CAPTION_H
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            u = x - (w - 10)
            if u >= 0 and y + u > 47:
                g = RIGHT_BAR[u]                # mitred into the right border
            elif y == 0:
                g = EDGE
            elif u >= 8 and y < 47:
                g = RIGHT_BAR[u]
            else:
                g = CAPTION[y]
            c.put(x, y, ti(g))
    return c


def badge(c, x0, y0, size):
    """The program's tile (see icon) set into the caption's left end, with a
    soft shadow on the plate."""
    tile = icon(size)
    alpha = tile.getchannel("A")
    shade = Image.new("L", (c.w, c.h), 0)
    shade.paste(alpha, (x0 + 1, y0 + 2))
    shade = Mask(0, 0, image=shade.filter(ImageFilter.GaussianBlur(1.2)))
    for y in range(c.h):
        for x in range(c.w):
            c.over(x, y, ti(40), shade.a[y][x] * 0.6)
    data = list(tile.getdata())
    for y in range(size):
        for x in range(size):
            r, g, b, a = data[y * size + x]
            c.over(x0 + x, y0 + y, (float(r), float(g), float(b)), a / 255.0)


def _diag(x, y, cx, cy, r):
    """0 at the top left of a disc, 1 at its bottom right."""
    t = ((x + 0.5 - cx) + (y + 0.5 - cy)) / (2.0 * r) * 0.7071 + 0.5
    return min(1.0, max(0.0, t))


# --------------------------------------------------------------------------
# Caption buttons
# --------------------------------------------------------------------------

def caption_button(kind):
    s = CAPTION_BTN
    c = Canvas(s, s)
    # Behind the rounded corners: the caption rows the button covers.  The
    # strip is constant along each row, so this matches wherever it sits.
    for y in range(s):
        for x in range(s):
            c.put(x, y, ti(CAPTION[CAPTION_BTN_TOP + y]))
    outer = rounded(s, s, 0, 0, s - 1, s - 1, 3.5)
    inner = rounded(s, s, 1, 1, s - 2, s - 2, 2.5)
    c.paint(outer, lambda x, y: ti(EDGE))
    c.paint(inner, lambda x, y: ti(138 - 30 * (y / (s - 1.0))))
    # Bevel: light along the top and left inside edges, dark along the others.
    hi = inner.minus(inner.shifted(1, 1))
    lo = inner.minus(inner.shifted(-1, -1))
    c.paint(hi, lambda x, y: ti(192))
    c.paint(lo, lambda x, y: ti(96))
    # The symbol, crisp, with a dark drop one pixel down and right.
    rows = CAPTION_GLYPHS[kind]
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "X" and not _glyph_at(rows, dx + 1, dy + 1):
                c.put(6 + dx, 5 + dy, ti(40))
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "X":
                c.put(5 + dx, 4 + dy, (242.0, 244.0, 248.0))
    return c


def _glyph_at(rows, dx, dy):
    return 0 <= dy < len(rows) and 0 <= dx < len(rows[dy]) and rows[dy][dx] == "X"


# 8 columns wide, drawn from (5, 4) of the 19 x 19 button; with their drop
# shadow they sit in the middle of the face.
CAPTION_GLYPHS = {
    "close": [
        "........",
        "XX....XX",
        "XXX..XXX",
        ".XXXXXX.",
        "..XXXX..",
        "..XXXX..",
        ".XXXXXX.",
        "XXX..XXX",
        "XX....XX",
    ],
    "minimize": [
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "XXXXXXXX",
        "XXXXXXXX",
    ],
    "maximize": [
        "........",
        "XXXXXXXX",
        "XXXXXXXX",
        "X......X",
        "X......X",
        "X......X",
        "X......X",
        "X......X",
        "XXXXXXXX",
    ],
    "restore": [
        "..XXXXXX",
        "..XXXXXX",
        "..X....X",
        "XXXXXX.X",
        "XXXXXX.X",
        "X....XXX",
        "X....X..",
        "X....X..",
        "XXXXXX..",
    ],
}


# --------------------------------------------------------------------------
# Window borders: left tile, bottom-left corner, bottom tile, right tile,
# bottom-right corner, each 10 x 10 at x = 0, 10, 20, 30, 40
# --------------------------------------------------------------------------

def borders():
    c = Canvas(50, 10)
    for y in range(10):
        for x in range(10):
            c.put(x, y, ti(LEFT_BAR[x]))                    # left tile
            c.put(30 + x, y, ti(RIGHT_BAR[x]))              # right tile
            # bottom-left corner: outer corner at (0, 9), inner at (9, 0)
            if x + y < 9:
                g = LEFT_BAR[x]
            elif x + y > 9:
                g = BOTTOM_BAR[y]
            else:
                g = (LEFT_BAR[x] + BOTTOM_BAR[y]) / 2
            c.put(10 + x, y, ti(g))
            # bottom-right corner: inner corner at (0, 0), outer at (9, 9)
            if x > y:
                g = RIGHT_BAR[x]
            elif x < y:
                g = BOTTOM_BAR[y]
            else:
                g = (RIGHT_BAR[x] + BOTTOM_BAR[y]) / 2
            c.put(40 + x, y, ti(g))
        for x in range(20, 30):                              # bottom tile (+ spare column 29)
            c.put(x, y, ti(BOTTOM_BAR[y]))
    return c


# --------------------------------------------------------------------------
# Push button faces: normal 0..70, mouse over 72..143, pressed 144..217
# --------------------------------------------------------------------------

BUTTON_FACES = {
    # name: (first column, last column)
    "normal": (0, 70),
    "over": (72, 143),
    "pressed": (144, 217),
}


def button_rows(kind):
    noise = brush("button/" + kind, 24, 5.0)
    rows = [0.0] * 24
    rows[0] = rows[23] = EDGE
    if kind == "pressed":
        rows[1], rows[2] = 50, 68
        for y in range(3, 22):
            rows[y] = 80 + 20 * (y - 3) / 18.0 + noise[y]
        rows[22] = 118
    else:
        top, bottom, hi, sh = (134, 96, 178, 70) if kind == "normal" else (146, 106, 204, 78)
        rows[1] = hi
        for y in range(2, 22):
            rows[y] = top + (bottom - top) * (y - 2) / 19.0 + noise[y]
        rows[22] = sh
    return rows


def buttons():
    w, h = 218, 24
    c = Canvas(w, h)
    for kind, (x0, x1) in BUTTON_FACES.items():
        rows = button_rows(kind)
        face = Canvas(w, h)
        for y in range(h):
            for x in range(x0, x1 + 1):
                g = rows[y]
                if 1 <= y <= 22:
                    if kind == "pressed":
                        if x == x0 + 1:
                            g = 54 if y < 22 else (54 + rows[y]) / 2
                        elif x == x0 + 2 and y >= 2:
                            g = (g + 70) / 2
                        elif x == x1 - 1:
                            g = 112 if y > 1 else (112 + rows[y]) / 2
                    else:
                        if x == x0 + 1:
                            g = rows[1] - 14 if y < 22 else (rows[1] + rows[22]) / 2
                        elif x == x1 - 1:
                            g = rows[22] if y > 1 else (rows[1] + rows[22]) / 2
                face.put(x, y, ti(g))
        outer = rounded(w, h, x0, 0, x1, h - 1, 3.5)
        inner = rounded(w, h, x0 + 1, 1, x1 - 1, h - 2, 2.5)
        c.paint(outer, lambda x, y: ti(EDGE))
        c.paint(inner, lambda x, y, f=face: f.get(x, y))
    return c


# --------------------------------------------------------------------------
# List: five bands of 24 rows; left piece 0..19, middle 20..43, right 44..66
# --------------------------------------------------------------------------

LIST_W = 67


def list_object():
    c = Canvas(LIST_W, 120)
    _list_bar(c, 0, "top")
    _list_body(c, 24, "body")
    _list_body(c, 48, "hover")
    _list_body(c, 72, "pressed")
    _list_bar(c, 96, "bottom")
    return c


def _list_body(c, y0, kind):
    """A band of the list's well: a sunken frame at the sides, the row (or the
    highlight / pressed bar) between them.  Every band repeats vertically and
    is constant along its rows between the side edges."""
    noise = brush("list/" + kind, 24, 3.5)
    colour = ti
    if kind == "body":
        rows = [200] + [186 - 8 * (y - 1) / 21.0 + noise[y] for y in range(1, 23)] + [160]
    elif kind == "hover":
        colour = ti_blue
        rows = ([150, 244] + [230 - 22 * (y - 2) / 19.0 + noise[y] * 0.6 for y in range(2, 22)]
                + [178, 150])
    else:
        rows = ([64, 88] + [116 + 20 * (y - 2) / 19.0 + noise[y] for y in range(2, 22)]
                + [150, 168])
    for y in range(24):
        for x in range(LIST_W):
            if x == 0 or x == LIST_W - 1:
                col = ti(EDGE)
            elif x == 1:
                col = ti(96)                    # the well's shaded left wall
            elif x == LIST_W - 2:
                col = ti(214)                   # and its lit right wall
            else:
                col = colour(rows[y])
            c.put(x, y0 + y, col)


def _list_bar(c, y0, kind):
    """The top or bottom band: a raised bar with a scroll arrow at its left."""
    noise = brush("list/bar-" + kind, 24, 4.5)
    rows = [EDGE, 224] + [172 - 34 * (y - 2) / 19.0 + noise[y] for y in range(2, 22)] + [104, EDGE]
    band = Canvas(LIST_W, 24)
    for y in range(24):
        for x in range(LIST_W):
            g = rows[y]
            if x == 0 or x == LIST_W - 1:
                g = EDGE
            elif 1 <= y <= 22:
                if x == 1:
                    g = 214 if y < 22 else 160
                elif x == LIST_W - 2:
                    g = 104 if y > 1 else 160
            band.put(x, y, ti(g))
    # Engraved divider between the arrow and the rest of the bar.
    for y in range(4, 20):
        band.put(18, y, ti(104))
        band.put(19, y, ti(214))
    # Arrow, pointing up on the top bar and down on the bottom one.
    up = kind == "top"
    cx, cy = 9.5, 12.0

    def tri(d, ss):
        if up:
            pts = [(cx - 5.0, cy + 2.6), (cx + 5.0, cy + 2.6), (cx, cy - 3.0)]
        else:
            pts = [(cx - 5.0, cy - 2.6), (cx + 5.0, cy - 2.6), (cx, cy + 3.0)]
        d.polygon([(px * ss, py * ss) for px, py in pts], fill=255)

    arrow = Mask(LIST_W, 24, tri)
    band.paint(arrow.shifted(1, 1), lambda x, y: ti(222))
    band.paint(arrow, lambda x, y: ti(44))
    # Rounded outer corners: the top ones on the top bar, the bottom ones on
    # the bottom bar; the other edge joins the well square.
    if up:
        shape = Mask(LIST_W, 24, lambda d, ss: (
            d.rounded_rectangle(box(0, 0, LIST_W - 1, 23, ss), radius=4 * ss, fill=255),
            d.rectangle(box(0, 12, LIST_W - 1, 23, ss), fill=255)))
    else:
        shape = Mask(LIST_W, 24, lambda d, ss: (
            d.rounded_rectangle(box(0, 0, LIST_W - 1, 23, ss), radius=4 * ss, fill=255),
            d.rectangle(box(0, 0, LIST_W - 1, 11, ss), fill=255)))
    ring = shape.minus(_inset(shape))
    for y in range(24):
        for x in range(LIST_W):
            a = shape.a[y][x]
            col = band.get(x, y)
            e = ring.a[y][x]
            if e > 0:
                col = mix(col, ti(EDGE), e)
            c.put(x, y0 + y, mix(BG, col, a))


def round_corners(c, radius):
    """Round the canvas's four outer corners against the window background;
    the outline follows the curve."""
    shape = rounded(c.w, c.h, 0, 0, c.w - 1, c.h - 1, radius)
    ring = shape.minus(_inset(shape))
    n = int(math.ceil(radius)) + 1
    for y in list(range(n)) + list(range(c.h - n, c.h)):
        for x in list(range(n)) + list(range(c.w - n, c.w)):
            col = mix(c.get(x, y), ti(EDGE), ring.a[y][x])
            c.put(x, y, mix(BG, col, shape.a[y][x]))


def _inset(mask):
    """The mask shrunk by one pixel on every side (erosion by a 3 x 3 block)."""
    return Mask(0, 0, image=mask.im.filter(ImageFilter.MinFilter(3)))


# --------------------------------------------------------------------------
# Panel: a 10 px frame.  Rows 0..9 top edge, rows 10..19 side edges (columns
# 0..9 and 63..72), rows 65..74 bottom edge; corners in columns 0..9 and
# 63..72, everything between them is tileable edge.
# --------------------------------------------------------------------------

PANEL_W, PANEL_H = 73, 75
PANEL_BAR = [EDGE, 214, 186, 160, 154, 150, 146, 136, 100, EDGE]
P_LEFT = bar_values("panel/left", PANEL_BAR)
P_RIGHT = bar_values("panel/right", PANEL_BAR)
P_TOP = bar_values("panel/top", PANEL_BAR)
P_BOTTOM = bar_values("panel/bottom", PANEL_BAR)


def panel():
    w, h = PANEL_W, PANEL_H
    c = Canvas(w, h)
    r0 = w - 10                                   # first column of the right edge
    b0 = h - 10                                   # first row of the bottom edge
    for y in range(h):
        for x in range(w):
            u, v = x - r0, y - b0
            top, bottom = y < 10, y >= b0
            left, right = x < 10, x >= r0
            g = None
            if top and left:
                g = _mitre(P_LEFT[x], P_TOP[y], x - y)
            elif top and right:
                g = _mitre(P_TOP[y], P_RIGHT[u], u + y - 9)
            elif bottom and left:
                g = _mitre(P_LEFT[x], P_BOTTOM[v], x + v - 9)
            elif bottom and right:
                g = _mitre(P_BOTTOM[v], P_RIGHT[u], u - v)
            elif top:
                g = P_TOP[y]
            elif bottom:
                g = P_BOTTOM[v]
            elif left:
                g = P_LEFT[x]
            elif right:
                g = P_RIGHT[u]
            if g is not None:
                c.put(x, y, ti(g))
    round_corners(c, 3.0)
    return c


def _mitre(first, second, side):
    """Pick the bar a corner pixel belongs to: side < 0 the first bar, side > 0
    the second, on the mitre line the mean of both."""
    if side < 0:
        return first
    if side > 0:
        return second
    return (first + second) / 2.0


# --------------------------------------------------------------------------
# The program's own pictures: Image1 / Image2 and the window icon
# --------------------------------------------------------------------------

def icon(size):
    """White at sign on a rounded titanium tile, transparent outside."""
    s = size
    m = 0.0 if s < 32 else s / 64.0
    radius = max(2.5, s * 0.19)
    tile = Mask(s, s, lambda d, ss: d.rounded_rectangle(
        [m * ss, m * ss, (s - m) * ss - 1, (s - m) * ss - 1], radius=radius * ss, fill=255))
    edge_w = 1.0 if s < 64 else s / 64.0
    inner = Mask(s, s, lambda d, ss: d.rounded_rectangle(
        [(m + edge_w) * ss, (m + edge_w) * ss, (s - m - edge_w) * ss - 1,
         (s - m - edge_w) * ss - 1], radius=max(1.0, radius - edge_w) * ss, fill=255))
    field = brushed_field("icon/%d" % s, s, s, 6.0 if s >= 32 else 3.0,
                          streak=max(2, s // 10))
    c = Canvas(s, s, (0.0, 0.0, 0.0))
    for y in range(s):
        for x in range(s):
            t = (y + 0.5) / s
            diag = ((x + 0.5) / s + t) / 2.0
            top, fall = (166, 78) if s > 24 else (150, 70)
            g = top - fall * t + 14 * math.exp(-((diag - 0.33) / 0.12) ** 2) + field[y][x]
            c.put(x, y, ti(g))
    lit = inner.minus(inner.shifted(0, max(1, s // 48)))
    c.paint(lit, lambda x, y: ti(214))
    edge = tile.minus(inner)
    c.paint(edge, lambda x, y: ti(EDGE + 6))
    cx = cy = s / 2.0
    if s <= 16:
        # Too small for a drawn curve: a hand-set one-pixel at sign.
        for y, row in enumerate(SMALL_AT):
            for x, ch in enumerate(row):
                if ch == "X":
                    c.put(2 + x, 2 + y, (250.0, 251.0, 253.0))
        rgba = c.image().convert("RGBA")
        rgba.putalpha(tile.im)
        return rgba
    if s <= 24:
        R, stroke = s * 0.35, max(1.8, s * 0.085)
    else:
        R, stroke = s * 0.33, s * 0.075
    glyph = at_mask(s, s, cx, cy + s * 0.01, R, stroke)
    off = max(1, int(round(s / 40.0)))
    shadow = glyph.shifted(off, off)
    if s >= 48:
        shadow = shadow.blurred(s / 90.0)
    c.paint(shadow, lambda x, y: ti(30))
    c.paint(glyph, lambda x, y: (250.0, 251.0, 253.0))
    rgb = c.image()
    rgba = rgb.convert("RGBA")
    rgba.putalpha(tile.im)
    return rgba


SMALL_AT = [
    "...XXXXXX...",
    "..X......X..",
    ".X........X.",
    "X...XXX.X..X",
    "X..X...XX..X",
    "X..X....X..X",
    "X..X....X..X",
    "X..X...XX..X",
    "X...XXX.XXX.",
    ".X..........",
    "..X.....X...",
    "...XXXXX....",
]


def emblem(polished):
    """Image1 (polished) and Image2 (plain): a titanium tile with an at sign,
    98 x 100, on the window background."""
    w, h = 98, 100
    c = Canvas(w, h)
    x0, y0, x1, y1 = 7, 7, 90, 90                # the tile, 84 x 84
    radius = 15.0
    tile = rounded(w, h, x0, y0, x1, y1, radius)
    cx, cy = (x0 + x1 + 1) / 2.0, (y0 + y1 + 1) / 2.0
    if polished:
        shadow = tile.shifted(2, 4).blurred(3.0)
        c.paint(shadow, lambda x, y: (20.0, 20.0, 21.0))
    field = brushed_field("emblem/%d" % polished, w, h, 7.0 if polished else 5.0, streak=10)
    c.paint(tile, lambda x, y: ti(EDGE))
    body = rounded(w, h, x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1)

    def metal(x, y):
        t = (y - y0) / float(y1 - y0)
        if polished:
            diag = ((x - x0) + (y - y0)) / float(2 * (x1 - x0))
            sheen = 26 * math.exp(-((diag - 0.36) / 0.10) ** 2) + 12 * math.exp(
                -((diag - 0.62) / 0.05) ** 2)
            g = 176 - 74 * t + sheen
        else:
            g = 150 - 40 * t
        return ti(g + field[y][x])

    c.paint(body, metal)
    lit = body.minus(body.shifted(1, 1))
    dark = body.minus(body.shifted(-1, -1))
    c.paint(lit, lambda x, y: ti(222 if polished else 196))
    c.paint(dark, lambda x, y: ti(70 if polished else 84))
    if polished:
        # A chamfered rim 5 px in, then the face inside it.
        face = rounded(w, h, x0 + 6, y0 + 6, x1 - 6, y1 - 6, radius - 5)
        rim_lo = face.shifted(-1, -1).minus(face)
        rim_hi = face.shifted(1, 1).minus(face)
        c.paint(rim_lo, lambda x, y: ti(226))
        c.paint(rim_hi, lambda x, y: ti(60))
        for (sx, sy) in ((x0 + 11, y0 + 11), (x1 - 10, y0 + 11),
                         (x0 + 11, y1 - 10), (x1 - 10, y1 - 10)):
            _screw(c, sx, sy)
        glyph = at_mask(w, h, cx, cy, 21.5, 5.6)
        c.paint(glyph.shifted(1, 2).blurred(1.2), lambda x, y: ti(24))
        c.paint(glyph, lambda x, y: (250.0, 251.0, 253.0))
        # A touch of shade on the glyph's lower half keeps it looking cut.
        lower = Mask(w, h, lambda d, ss: d.rectangle(
            [0, (cy + 4) * ss, w * ss, h * ss], fill=255))
        shade = Mask(0, 0, image=ImageChops.multiply(glyph.im, lower.im))
        c.paint(shade, lambda x, y: ti(212 + 16 * (1 - (y - cy) / 24.0)))
    else:
        glyph = at_mask(w, h, cx, cy, 23.0, 5.6)
        c.paint(glyph.shifted(1, 1), lambda x, y: ti(200))
        c.paint(glyph, lambda x, y: ti(52))
    return c


def _screw(c, sx, sy):
    r = 3.0
    head = Mask(c.w, c.h, lambda d, ss: d.ellipse(
        [(sx - r) * ss, (sy - r) * ss, (sx + r) * ss, (sy + r) * ss], fill=255))
    c.paint(head, lambda x, y: ti(70 + 150 * (1 - _diag(x, y, sx, sy, r))))
    slot = Mask(c.w, c.h, lambda d, ss: d.line(
        [(sx - r + 1) * ss, (sy + r - 1) * ss, (sx + r - 1) * ss, (sy - r + 1) * ss],
        fill=255, width=int(1.1 * ss)))
    c.paint(slot, lambda x, y: ti(48))


# --------------------------------------------------------------------------
# Writing
# --------------------------------------------------------------------------

def save_bmp(canvas, path):
    # 24-bit, uncompressed (BI_RGB); Pillow writes no timestamp.
    canvas.image().save(str(path), format="BMP")


def save_gif(canvas, path):
    rgb = canvas.image()
    colours = rgb.getcolors(256)
    if colours is not None:
        # Few enough colours: an exact palette in a fixed (sorted) order.
        palette = sorted(c for _, c in colours)
        index = {c: i for i, c in enumerate(palette)}
        pal = Image.new("P", rgb.size)
        pal.putdata([index[p] for p in rgb.getdata()])
        flat = [v for c in palette for v in c]
        pal.putpalette(flat + [0] * (768 - len(flat)))
    else:
        pal = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
    pal.save(str(path), format="GIF", optimize=False)


def save_png(image, path):
    image.save(str(path), format="PNG", optimize=False, compress_level=9)


def write_skin(out):
    out.mkdir(parents=True, exist_ok=True)
    files = [
        ("img_Caption_Left.bmp", lambda p: save_bmp(caption_left(), p)),
        ("img_Caption_Center.bmp", lambda p: save_bmp(caption_center(), p)),
        ("img_Caption_Right.bmp", lambda p: save_bmp(caption_right(), p)),
        ("img_Button_Close.gif", lambda p: save_gif(caption_button("close"), p)),
        ("img_Button_Restore.gif", lambda p: save_gif(caption_button("restore"), p)),
        ("img_Button_Maximize.gif", lambda p: save_gif(caption_button("maximize"), p)),
        ("img_Button_Minimize.gif", lambda p: save_gif(caption_button("minimize"), p)),
        ("img_Borders.bmp", lambda p: save_bmp(borders(), p)),
        ("img_Buttons.bmp", lambda p: save_bmp(buttons(), p)),
        ("img_ListObject.bmp", lambda p: save_bmp(list_object(), p)),
        ("img_Panel.bmp", lambda p: save_bmp(panel(), p)),
    ]
    for name, write in files:
        write(out / name)
        print(out / name)


def write_images(out):
    out.mkdir(parents=True, exist_ok=True)
    save_png(emblem(True).image(), out / "image1.png")
    save_png(emblem(False).image(), out / "image2.png")
    print(out / "image1.png")
    print(out / "image2.png")
    save_png(icon(256), out / "tavro.png")
    print(out / "tavro.png")
    for s in (16, 22, 24, 32, 48, 64, 128):
        save_png(icon(s), out / ("tavro-%d.png" % s))
        print(out / ("tavro-%d.png" % s))


def main(argv):
    root = Path(__file__).resolve().parent.parent
    ap = argparse.ArgumentParser(description="Draw the Titanium skin and TAVRO's pictures.")
    ap.add_argument("skin_dir", nargs="?", default=str(root / "Skins" / "Titanium"),
                    help="folder for the skin files (default: Skins/Titanium)")
    ap.add_argument("--images", default=str(root / "shell" / "images"),
                    help="folder for image1.png, image2.png and the window icons "
                         "(default: shell/images)")
    args = ap.parse_args(argv)
    write_skin(Path(args.skin_dir))
    write_images(Path(args.images))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
