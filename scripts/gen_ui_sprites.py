#!/usr/bin/env python3
"""Generates every sprite other than the insects and floor panels, as plain SVG.

Hands, the boy's faces, the puzzle-screen pieces (coins, bomb, count-down,
icons, cage), the ranking lamps, the home trees and sky, the title logo and
picture, the UI kit, and the share banner (an SVG rendered to assets/Sprites/kvl_HPFeature.png).
Sizes are reference pixels of the 1080 x 1920 screen; world sprites are
100 px per world unit.

The style follows scripts/gen_sprites.py: a bold dark outline, soft
user-space gradients and small white highlights. Everything stays within what
the game's rasteriser understands: paths, circles, ellipses, rects, user-space
gradients, group transforms, fill/stroke/opacity attributes. No filters,
masks, clip paths, text or style sheets; digits and marks are drawn as paths.

Usage: scripts/gen_ui_sprites.py [--out ASSETS_SPRITES_DIR] [--feature-svg PATH]
"""
import argparse
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as gs  # noqa: E402
from gen_sprites import bez, catmull, d_of, darken, ellipse_pts, lighten, mix, spine  # noqa: E402

OUT = gs.OUT
SKIN = "#f7c99c"
SKIN_D = "#d99a6a"


# ---------------------------------------------------------------- document

class Doc:
    """One SVG picture; ow is the outline width used by default."""

    def __init__(self, w, h, name, ow=8.0):
        self.w, self.h, self.name, self.ow = w, h, name, ow
        self.defs = []
        self.items = []
        self.n = 0

    def _grad(self, kind, attrs, stops):
        self.n += 1
        gid = "u%d" % self.n
        s = "".join('<stop offset="%.2f" stop-color="%s"%s/>' % (st[0], st[1], (' stop-opacity="%.2f"' % st[2])
                                                                 if len(st) > 2 else "") for st in stops)
        self.defs.append('<%s id="%s" gradientUnits="userSpaceOnUse" %s>%s</%s>' % (kind, gid, attrs, s, kind))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops):
        return self._grad("radialGradient", 'cx="%.1f" cy="%.1f" r="%.1f"' % (cx, cy, r), stops)

    def linear(self, x1, y1, x2, y2, stops):
        return self._grad("linearGradient", 'x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f"' % (x1, y1, x2, y2), stops)

    def shade(self, x0, y0, x1, y1, base, light=0.45, dark=0.4, hx=0.38, hy=0.3):
        """A radial fill for the box, lit from the upper left."""
        r = max(x1 - x0, y1 - y0) * 0.9
        return self.radial(x0 + (x1 - x0) * hx, y0 + (y1 - y0) * hy, r,
                           [(0, lighten(base, light)), (0.55, base), (1, darken(base, dark))])

    def raw(self, s):
        self.items.append(s)

    def open(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        self.items.append("<g%s>" % a)

    def close(self):
        self.items.append("</g>")

    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra=""):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        return a + extra

    def path(self, d, fill, stroke=OUT, sw=None, opacity=None, extra=""):
        if not isinstance(d, str):
            d = d_of(d)
        self.raw('<path d="%s"%s/>' % (d, self._paint(fill, stroke, self.ow if sw is None else sw, opacity, extra)))

    def circle(self, cx, cy, r, fill, stroke=OUT, sw=None, opacity=None):
        self.raw('<circle cx="%.1f" cy="%.1f" r="%.1f"%s/>'
                 % (cx, cy, r, self._paint(fill, stroke, self.ow if sw is None else sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUT, sw=None, opacity=None, rotate=None):
        extra = ' transform="rotate(%.1f %.1f %.1f)"' % (rotate, cx, cy) if rotate else ""
        self.raw('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"%s/>'
                 % (cx, cy, rx, ry, self._paint(fill, stroke, self.ow if sw is None else sw, opacity, extra)))

    def rect(self, x, y, w, h, r, fill, stroke=OUT, sw=None, opacity=None):
        self.raw('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f"%s/>'
                 % (x, y, w, h, r, r, self._paint(fill, stroke, self.ow if sw is None else sw, opacity)))

    def line(self, pts, colour, width, outline=True, opacity=None, sw=None):
        """A stroked line; with outline a wider dark copy goes underneath."""
        d = d_of(pts, close=False)
        sw = self.ow if sw is None else sw
        if outline:
            self.path(d, None, OUT, width + 2 * sw, opacity)
        self.path(d, None, colour, width, opacity)

    def shine(self, cx, cy, rx, ry, rotate=-25, opacity=0.45):
        self.ellipse(cx, cy, rx, ry, "#ffffff", None, opacity=opacity, rotate=rotate)

    def blob(self, shapes, fill, sw=None, opacity=None):
        """Several shapes drawn as one outlined silhouette: outlines first, fills on top."""
        sw = self.ow if sw is None else sw
        for pass_ in (0, 1):
            for s in shapes:
                kind = s[0]
                if pass_ == 0:
                    f, st, w = OUT, OUT, 2 * sw
                else:
                    f, st, w = fill, None, 0
                if kind == "c":
                    self.circle(s[1], s[2], s[3], f, st, w, opacity)
                elif kind == "e":
                    self.ellipse(s[1], s[2], s[3], s[4], f, st, w, opacity)
                elif kind == "r":
                    self.rect(s[1], s[2], s[3], s[4], s[5], f, st, w, opacity)
                else:
                    self.path(s[1], f, st, w, opacity)

    def embed(self, other, transform):
        """Draws another picture (a Doc of this script or of gen_sprites) inside this one."""
        self.n += 1
        pre = "e%d" % self.n

        def ren(s):
            s = re.sub(r'id="([a-z]+\d+)"', r'id="%s\1"' % pre, s)
            return re.sub(r'url\(#([a-z]+\d+)\)', r'url(#%s\1)' % pre, s)
        self.defs.extend(ren(x) for x in other.defs)
        self.items.append('<g transform="%s">' % transform)
        self.items.extend(ren(x) for x in other.items)
        self.items.append("</g>")

    def svg(self):
        # view: the drawing's own size when the picture is shown smaller than it is drawn
        vw, vh = getattr(self, "view", (self.w, self.h))
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, vw, vh, "\n".join(self.defs),
                                                  "\n".join(self.items)))


def star_pts(cx, cy, r_out, r_in, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def soft_star(cx, cy, r_out, r_in, n, rot=0.0, k=6):
    """A star with rounded points and dips."""
    return catmull(star_pts(cx, cy, r_out, r_in, n, rot) + star_pts(cx, cy, r_out, r_in, n, rot)[:3], k)[k:-k]


def arc_pts(cx, cy, r, a0, a1, n=24):
    """Points on a circle; angles in degrees clockwise from the top."""
    return [(cx + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)),
             cy - r * math.cos(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def rrect_d(x, y, w, h, r):
    return ("M%.1f %.1f H%.1f A%.1f %.1f 0 0 1 %.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f H%.1f "
            "A%.1f %.1f 0 0 1 %.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f Z"
            % (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r,
               r, r, x, y + h - r, y + r, r, r, x + r, y))


def xf(pts, dx=0.0, dy=0.0, s=1.0, ang=0.0, pivot=(0.0, 0.0)):
    """Scale and turn (degrees, clockwise on screen) about pivot, then move."""
    a = math.radians(ang)
    c, si = math.cos(a), math.sin(a)
    px, py = pivot
    out = []
    for x, y in pts:
        x, y = (x - px) * s, (y - py) * s
        out.append((px + x * c - y * si + dx, py + x * si + y * c + dy))
    return out


# ---------------------------------------------------------------- hands

def finger(base, tip, w0, w1=None):
    """A finger as a rounded band from the knuckle to the tip."""
    w1 = w1 or w0 * 0.9
    mid = ((base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2)
    return spine([base, mid, tip], w0, w1, 8)


def sleeve_and_arm(d, cx, top, bottom, arm_w, ow):
    """The forearm from the wrist down to the sleeve, with a striped T-shirt cuff."""
    arm = [(cx - arm_w * 0.5, top), (cx + arm_w * 0.5, top), (cx + arm_w * 0.62, bottom), (cx - arm_w * 0.62, bottom)]
    d.path(arm, d.linear(cx - arm_w, 0, cx + arm_w, 0, [(0, darken(SKIN, 0.12)), (0.45, SKIN), (1, darken(SKIN, 0.2))]),
           sw=ow)
    sy = top + (bottom - top) * 0.45
    sl = [(cx - arm_w * 0.78, sy), (cx + arm_w * 0.78, sy - 20), (cx + arm_w * 0.9, bottom + 40),
          (cx - arm_w * 0.9, bottom + 40)]
    d.path(sl, d.linear(cx - arm_w, 0, cx + arm_w, 0, [(0, "#d8402e"), (0.45, "#f26a4a"), (1, "#c23424")]), sw=ow)
    for k in range(3):
        y0 = sy + 60 + k * 90
        band = [(cx - arm_w * 0.85, y0 + 10), (cx + arm_w * 0.85, y0 - 10), (cx + arm_w * 0.87, y0 + 30),
                (cx - arm_w * 0.87, y0 + 50)]
        d.path(band, "#fff4dc", None)
    d.path(sl, None, OUT, ow)


def hand_doc(name, pose):
    """A child's right hand seen from above, fingers up, the forearm coming in from below.

    At the follow scale (1.25 x board scale) the pinch point, the meeting point of
    thumb and index finger, lands on the insect: 544 px above and 120 px left of
    the picture's centre, so it sits at the top left."""
    W, H = 600, 1200
    ow = 18
    d = Doc(W, H, name, ow)
    px, py = 180, 60          # pinch point
    sleeve_and_arm(d, 330, 640, 1150, 200, ow)
    skin = d.radial(300, 380, 380, [(0, lighten(SKIN, 0.25)), (0.6, SKIN), (1, darken(SKIN, 0.12))])
    palm = [("e", 320, 520, 150, 165)]
    if pose == "open":
        fingers = [finger((245, 420), (150, 150), 74), finger((305, 390), (290, 90), 76),
                   finger((360, 400), (400, 120), 72), finger((410, 440), (490, 230), 62)]
        thumb = [finger((200, 560), (90, 330), 84, 74)]
        shapes = palm + [("p", f) for f in fingers + thumb]
        d.blob(shapes, skin)
        tips = [(150, 150), (290, 90), (400, 120), (490, 230), (90, 330)]
        angs = [-20, -5, 15, 35, -35]
    elif pose == "close":
        # index and thumb meet at the pinch point; the other fingers curl under
        fingers = [finger((245, 430), (200, 170), 76), finger((200, 170), (px + 6, py + 30), 70, 64)]
        thumb = [finger((205, 560), (120, 300), 86, 80), finger((120, 300), (px - 14, py + 56), 78, 66)]
        curls = [("e", 310, 360, 48, 70), ("e", 372, 380, 44, 62), ("e", 425, 420, 38, 52)]
        d.blob(palm + curls + [("p", f) for f in fingers], skin)
        d.blob([("p", f) for f in thumb], skin)       # the thumb lies in front of the index finger
        d.circle(222, 540, 30, skin, None)            # and grows out of the palm without a seam
        d.ellipse(px - 16, py + 82, 15, 20, "#fde4d0", darken(SKIN, 0.3), 5, rotate=-25)
        for cx, cy, rx in ((310, 320, 34), (372, 345, 30), (425, 392, 26)):
            d.path(arc_pts(cx, cy, rx, -80, 80, 10), None, darken(SKIN, 0.35), 7)
        tips, angs = [(px + 6, py + 30)], [-10]
    else:  # tap: index finger pointing straight up, the others curled, thumb tucked
        fingers = [finger((250, 420), (px + 10, py + 14), 78, 72)]
        curls = [("e", 315, 370, 48, 66), ("e", 375, 390, 44, 58), ("e", 428, 430, 38, 50)]
        thumb = [finger((200, 560), (175, 430), 84, 78), finger((175, 430), (265, 395), 76, 70)]
        d.blob(palm + curls + [("p", f) for f in fingers + thumb], skin)
        for cx, cy, rx in ((315, 332, 34), (375, 358, 30), (428, 402, 26)):
            d.path(arc_pts(cx, cy, rx, -80, 80, 10), None, darken(SKIN, 0.35), 7)
        d.path(catmull([(200, 450), (240, 405), (268, 398)], 6), None, darken(SKIN, 0.35), 7)
        tips, angs = [(px + 10, py + 14)], [-8]
    # nails and knuckle creases
    for (tx, ty), a in zip(tips, angs):
        d.ellipse(tx, ty + 24, 17, 22, "#fde4d0", darken(SKIN, 0.3), 5, rotate=a)
        d.ellipse(tx - 4, ty + 18, 5, 8, "#ffffff", None, opacity=0.7, rotate=a)
    d.path(catmull([(250, 470), (320, 455), (400, 480)], 6), None, darken(SKIN, 0.3), 7, opacity=0.6)
    d.shine(360, 540, 55, 28, -20, 0.35)
    return d


def hand_tap_doc(name, on):
    """The tutorial's tapping hand: the index finger points to the top left corner."""
    S = 200
    d = Doc(S, S, name, 6)
    tipx, tipy = 44, 44
    if on:   # pressed: a little tap burst around the fingertip
        for a in (-90, -45, 0, 45, 90, 135, 180):
            aa = math.radians(a + 225)
            x0, y0 = tipx + math.cos(aa) * 17, tipy + math.sin(aa) * 17
            x1, y1 = tipx + math.cos(aa) * 32, tipy + math.sin(aa) * 32
            if min(x1, y1) < 8 or x1 > 70 or y1 > 70:
                continue
            d.line([(x0, y0), (x1, y1)], "#ffd84a", 5, sw=3)
        d.circle(tipx, tipy, 13, "#fff6c0", "#f0a020", 4, opacity=0.9)
    off = 0 if on else 12
    # drawn pointing up in a local frame, then turned 45 degrees anticlockwise
    d.open("translate(%.1f %.1f) rotate(-45) scale(0.66)" % (tipx + off, tipy + off))
    ln = 150
    skin = d.radial(-10, 70, 110, [(0, lighten(SKIN, 0.25)), (0.6, SKIN), (1, darken(SKIN, 0.12))])
    d.path([(-24, ln + 40), (28, ln + 40), (30, ln + 76), (-26, ln + 76)], "#f26a4a", sw=6)
    d.rect(-30, ln + 30, 62, 26, 10, "#fff4dc", sw=6)
    d.blob([("e", 2, ln - 10, 40, 46), ("p", finger((-8, ln - 30), (0, 6), 28, 26)),
            ("e", 22, ln - 44, 18, 26), ("e", 34, ln - 20, 16, 22), ("p", finger((-30, ln + 6), (-38, ln - 40), 26))],
           skin, sw=5)
    d.ellipse(0, 18, 8, 11, "#fde4d0", darken(SKIN, 0.3), 3)
    d.path(catmull([(14, ln - 62), (28, ln - 50), (40, ln - 34)], 4), None, darken(SKIN, 0.35), 3)
    d.close()
    return d


# ---------------------------------------------------------------- the boy

def boy_doc(name, mood, S=400):
    """A cheerful little boy in a cap, head and shoulders; mood: happy, joy, sad."""
    d = Doc(S, S, name, 8)
    cx, cy = 200, 205
    # shoulders and T-shirt
    shirt = d.linear(0, 300, 0, 400, [(0, "#4aa8e0"), (1, "#2a78b8")])
    body = bez((40, 400), (40, 320), (110, 300), (200, 300), 10) + bez((200, 300), (290, 300), (360, 320), (360, 400), 10)[1:]
    d.path(body + [(360, 396), (40, 396)], shirt)
    d.path([(150, 306), (200, 340), (250, 306)], "#fff4dc", sw=6)   # collar
    d.path(catmull([(120, 360), (200, 372), (280, 360)], 6), None, "#ffffff", 12, opacity=0.35)
    # ears, head
    for k in (-1, 1):
        d.ellipse(cx + k * 128, cy + 20, 26, 32, SKIN, sw=8)
        d.ellipse(cx + k * 128, cy + 22, 12, 16, SKIN_D, None, opacity=0.6)
    face = d.radial(cx - 40, cy - 20, 190, [(0, lighten(SKIN, 0.3)), (0.6, SKIN), (1, darken(SKIN, 0.1))])
    d.ellipse(cx, cy + 10, 130, 122, face, sw=8)
    # cap: crown over the head and a brim in front
    cap = d.linear(0, 50, 0, 170, [(0, "#ff6e4e"), (1, "#d63a22")])
    crown = bez((62, 150), (60, 40), (340, 40), (338, 150), 16)
    d.path(crown + [(62, 150)], cap)
    d.path(catmull([(200, 62), (200, 110), (200, 146)], 4), None, darken("#d63a22", 0.3), 5)
    d.circle(200, 60, 12, "#ffd84a", sw=6)
    d.path(bez((54, 152), (120, 124), (280, 124), (346, 152), 12) + bez((346, 152), (300, 182), (100, 182), (54, 152), 12)[1:],
           "#e84c30")
    d.ellipse(200, 104, 46, 32, "#ffffff", sw=6)      # badge: a leaf on white
    d.path(bez((178, 114), (182, 86), (214, 82), (224, 96), 8) + bez((224, 96), (218, 118), (192, 122), (178, 114), 8)[1:],
           "#4cb040", sw=4)
    d.shine(120, 90, 30, 14, -25, 0.35)
    # hair tufts under the cap
    for x in (86, 110, 290, 314):
        d.path([(x - 16, 168), (x, 198), (x + 16, 168)], "#6a3c20", sw=6)
    # eyes
    ey = cy + 10
    if mood == "joy":
        for k in (-1, 1):
            d.path(arc_pts(cx + k * 52, ey + 12, 26, -70, 70, 10), None, OUT, 11)
    else:
        for k in (-1, 1):
            ex = cx + k * 52
            d.ellipse(ex, ey, 24, 30, "#2a1c14", None)
            d.circle(ex + 7, ey - 10, 9, "#ffffff", None)
            d.circle(ex - 8, ey + 10, 4, "#ffffff", None, opacity=0.8)
        if mood == "sad":
            for k in (-1, 1):   # eyebrows slanting up in the middle
                d.line([(cx + k * 78, ey - 36), (cx + k * 30, ey - 50)], "#6a3c20", 7, sw=3)
            d.path(catmull([(cx + 64, ey + 28), (cx + 70, ey + 50), (cx + 62, ey + 66)], 6) +
                   [(cx + 54, ey + 52)], "#8fd4f4", "#3a8ac0", 4)
        else:
            for k in (-1, 1):
                d.path(arc_pts(cx + k * 52, ey - 30, 28, -50, 50, 8), None, "#6a3c20", 7)
    # cheeks, nose
    for k in (-1, 1):
        d.ellipse(cx + k * 86, ey + 46, 22, 13, "#ff8a80", None, opacity=0.55)
    d.path(arc_pts(cx, ey + 36, 9, 100, 260, 8), None, SKIN_D, 5)
    # mouth
    my = ey + 68
    if mood == "happy":
        m = bez((cx - 34, my - 6), (cx - 24, my + 34), (cx + 24, my + 34), (cx + 34, my - 6), 12)
        d.path(m + [(cx - 34, my - 6)], "#b8302a", sw=6)
        d.path(bez((cx - 16, my + 18), (cx - 6, my + 8), (cx + 10, my + 8), (cx + 18, my + 18), 6) +
               bez((cx + 18, my + 18), (cx + 8, my + 26), (cx - 8, my + 26), (cx - 16, my + 18), 6)[1:], "#ff8a7a", None)
    elif mood == "joy":
        m = bez((cx - 48, my - 14), (cx - 36, my + 48), (cx + 36, my + 48), (cx + 48, my - 14), 14)
        d.path(m + [(cx - 48, my - 14)], "#b8302a", sw=7)
        d.path(bez((cx - 26, my + 26), (cx - 10, my + 10), (cx + 10, my + 10), (cx + 26, my + 26), 6) +
               bez((cx + 26, my + 26), (cx + 10, my + 38), (cx - 10, my + 38), (cx - 26, my + 26), 6)[1:], "#ff8a7a", None)
        d.path([(cx - 44, my - 12), (cx + 44, my - 12), (cx + 38, my), (cx - 38, my)], "#ffffff", None)
        # sparkles of delight
        for sx, sy, r in ((52, 60, 26), (352, 84, 20), (30, 250, 16)):
            d.path(star_pts(sx, sy, r, r * 0.38, 4), "#ffd84a", sw=5)
    else:  # sad: a small wobbly frown
        d.path(catmull([(cx - 28, my + 14), (cx - 10, my), (cx + 10, my), (cx + 28, my + 14)], 6), None, OUT, 8)
    return d


# ---------------------------------------------------------------- puzzle pieces

def beetle_mark(d, cx, cy, s, col, line_col=None):
    """A small top-down rhinoceros beetle emblem (body, horn, head), s = half length."""
    line_col = line_col or darken(col, 0.45)
    body = ellipse_pts(cx, cy + s * 0.25, s * 0.55, s * 0.62, 30)
    d.path([(cx - s * 0.12, cy - s * 0.2), (cx - s * 0.08, cy - s * 0.98), (cx + s * 0.08, cy - s * 0.98),
            (cx + s * 0.12, cy - s * 0.2)], col, line_col, s * 0.08)
    d.path([(cx - s * 0.16, cy - s * 0.8), (cx - s * 0.28, cy - s * 1.02), (cx - s * 0.04, cy - s * 0.86)], col,
           line_col, s * 0.07)
    d.path([(cx + s * 0.16, cy - s * 0.8), (cx + s * 0.28, cy - s * 1.02), (cx + s * 0.04, cy - s * 0.86)], col,
           line_col, s * 0.07)
    for k in (-1, 1):
        for j, (ax, ay, bx, by) in enumerate(((0.45, -0.05, 0.85, -0.35), (0.5, 0.25, 0.9, 0.35), (0.45, 0.55, 0.8, 0.9))):
            d.line([(cx + k * s * ax, cy + s * ay), (cx + k * s * bx, cy + s * by)], line_col, s * 0.1, outline=False)
    d.ellipse(cx, cy - s * 0.3, s * 0.3, s * 0.22, col, line_col, s * 0.08)
    d.path(body, col, line_col, s * 0.08)
    d.line([(cx, cy - s * 0.1), (cx, cy + s * 0.82)], line_col, s * 0.07, outline=False)


COIN_COLS = {"Gold": ("#f7c843", "#fff2a8", "#b07a14"), "Silver": ("#c8d2da", "#ffffff", "#7a8894"),
             "Bronze": ("#d08850", "#ffd2a4", "#8a4a22")}


def coin_doc(name, metal, S=128):
    base, hi, lo = COIN_COLS[metal]
    d = Doc(S, S, name, S * 0.05)
    c = S / 2
    r = S / 2 - d.ow / 2 - 3 - S * 0.03
    d.circle(c, c + S * 0.03, r, darken(lo, 0.2))
    d.circle(c, c, r, d.radial(c - r * 0.4, c - r * 0.4, r * 2, [(0, hi), (0.45, base), (1, lo)]))
    d.circle(c, c, r * 0.74, d.radial(c + r * 0.3, c + r * 0.3, r * 1.6, [(0, hi), (0.5, base), (1, lo)]),
             darken(lo, 0.1), S * 0.025)
    beetle_mark(d, c, c + r * 0.04, r * 0.5, lighten(base, 0.15), darken(lo, 0.15))
    d.shine(c - r * 0.45, c - r * 0.5, r * 0.28, r * 0.12, -40, 0.6)
    return d


def bomb_doc(name, S=256):
    d = Doc(S, S, name, 10)
    cx, cy, r = 110, 160, 88
    d.circle(cx, cy, r, d.radial(cx - 35, cy - 40, r * 1.6, [(0, "#6a7890"), (0.35, "#343c50"), (1, "#10121a")]))
    d.shine(cx - 42, cy - 44, 26, 14, -40, 0.55)
    d.circle(cx - 58, cy - 56, 6, "#ffffff", None, opacity=0.7)
    # cap and fuse
    d.path(xf([(-26, -24), (26, -24), (26, 16), (-26, 16)], cx + 60, cy - 62, 1, 45), "#8a8e9a")
    d.line(catmull([(cx + 76, cy - 80), (cx + 96, cy - 92), (cx + 98, cy - 112), (cx + 112, cy - 124)], 6),
           "#d8b070", 10, sw=6)
    sx, sy = cx + 114, cy - 126
    d.path(star_pts(sx, sy, 26, 11, 8, 10), "#ffb020", "#e04a10", 5)
    d.path(star_pts(sx, sy, 16, 7, 6), "#fff6a0", None)
    return d


def bomb_break1_doc(name, S=256):
    """The moment of bursting: a jagged flash with debris."""
    d = Doc(S, S, name, 10)
    c = S / 2
    d.path(star_pts(c, c, 120, 70, 11, 8), d.radial(c, c, 120, [(0, "#fff8c0"), (0.5, "#ffb020"), (1, "#f04a10")]))
    d.path(star_pts(c, c, 80, 46, 9, 25), "#ffe060", None)
    d.path(soft_star(c, c, 46, 36, 7), "#ffffff", None, opacity=0.9)
    for a, dist, r in ((30, 110, 9), (140, 106, 7), (250, 112, 8), (320, 100, 6)):
        x, y = c + dist * math.sin(math.radians(a)), c - dist * math.cos(math.radians(a))
        d.circle(x, y, r, "#3a3040", sw=4)
    return d


def bomb_break2_doc(name, S=256):
    """After the burst: a grey smoke puff."""
    d = Doc(S, S, name, 9)
    puffs = [("c", 128, 140, 70), ("c", 74, 150, 48), ("c", 182, 150, 50), ("c", 100, 96, 50), ("c", 160, 92, 46),
             ("c", 128, 70, 40), ("c", 60, 110, 32), ("c", 200, 112, 32), ("c", 128, 190, 44)]
    d.blob(puffs, d.radial(110, 90, 170, [(0, "#ffffff"), (0.55, "#d4d2d8"), (1, "#8e8a96")]))
    for x, y, r in ((100, 96, 20), (150, 80, 16), (72, 146, 14)):
        d.circle(x - 8, y - 8, r, "#ffffff", None, opacity=0.55)
    for x, y in ((34, 50), (222, 52), (226, 214), (30, 212)):
        d.circle(x, y, 7, "#6a6470", sw=3)
    return d


def combo_doc(name, S=256, shown=120):
    """A burst badge: spiky orange star ring around a red disc with a small star.
    Shown at 120 px, so at its full size over the board it covers about one cell."""
    d = Doc(S, S, name, 9)
    d.w = d.h = shown
    d.view = (S, S)
    c = S / 2
    d.path(star_pts(c, c, 118, 92, 16), d.radial(c - 30, c - 30, 160, [(0, "#ffe27a"), (0.6, "#ffb020"), (1, "#e87010")]))
    d.circle(c, c, 80, d.radial(c - 28, c - 30, 140, [(0, "#ff8a70"), (0.55, "#e8402a"), (1, "#a41e12")]))
    d.circle(c, c, 66, None, "#ffd0a0", 5, opacity=0.8)
    d.path(soft_star(c, c + 4, 46, 22, 5, 0, 4), "#fff2a0", "#c07010", 6)
    d.shine(c - 36, c - 42, 22, 10, -35, 0.5)
    for a in (-40, 40, 150, 215):
        x, y = c + 112 * math.sin(math.radians(a)), c - 112 * math.cos(math.radians(a))
        d.path(star_pts(x, y, 12, 5, 4), "#ffffff", None)
    return d


def clock_face(d, cx, cy, r, rim="#3a8ad0"):
    d.circle(cx, cy, r, d.radial(cx - r * 0.4, cy - r * 0.4, r * 2, [(0, lighten(rim, 0.45)), (0.5, rim),
                                                                       (1, darken(rim, 0.4))]))
    d.circle(cx, cy, r * 0.78, d.radial(cx - r * 0.3, cy - r * 0.3, r * 1.5, [(0, "#ffffff"), (1, "#e0ecf4")]),
             darken(rim, 0.3), d.ow * 0.6)
    for i in range(12):
        a = math.radians(i * 30)
        ln = 0.14 if i % 3 == 0 else 0.07
        d.line([(cx + r * 0.7 * math.sin(a), cy - r * 0.7 * math.cos(a)),
                (cx + r * (0.7 - ln) * math.sin(a), cy - r * (0.7 - ln) * math.cos(a))], "#3a4450", r * 0.05,
               outline=False)
    d.line([(cx, cy), (cx, cy - r * 0.5)], "#2a3440", r * 0.09, outline=False)
    d.line([(cx, cy), (cx + r * 0.34, cy + r * 0.12)], "#2a3440", r * 0.09, outline=False)
    d.circle(cx, cy, r * 0.08, "#e8402a", None)


def penalty_doc(name, S=256):
    """A clock with a red minus badge: play time taken away."""
    d = Doc(S, S, name, 9)
    # bells on top
    for k in (-1, 1):
        d.ellipse(112 + k * 62, 48, 28, 20, "#f7c843", rotate=k * 35)
    d.line([(112, 44), (112, 22)], "#8a8e9a", 10)
    clock_face(d, 112, 128, 96)
    d.shine(70, 80, 20, 9, -40, 0.5)
    d.circle(192, 192, 50, d.radial(176, 176, 90, [(0, "#ff8a70"), (0.5, "#e8402a"), (1, "#a41e12")]))
    d.rect(164, 182, 56, 20, 9, "#ffffff", None)
    return d


DIGITS = {
    "1": [[(92, 128), (178, 66), (178, 334)]],
    "2": [catmull([(82, 136), (112, 80), (170, 62), (228, 92), (236, 152), (196, 212), (90, 330)], 8)
          + [(244, 330)]],
    "3": [catmull([(84, 108), (140, 66), (214, 76), (232, 134), (200, 182), (150, 196)], 8),
          catmull([(150, 196), (214, 210), (244, 268), (210, 330), (142, 344), (78, 310)], 8)],
}


# The remaining digits in the same 320 x 400 box, for the combo and penalty labels.
DIGITS.update({
    "0": [ellipse_pts(160, 200, 82, 132, 40)],
    "4": [[(200, 334), (200, 66), (72, 250), (252, 250)]],
    "5": [[(232, 70), (112, 70), (98, 188)] + catmull([(98, 188), (160, 168), (226, 198), (242, 262), (208, 322),
                                                        (142, 342), (80, 312)], 8)[1:]],
    "6": [catmull([(226, 84), (160, 64), (104, 118), (84, 220), (100, 304), (160, 342), (222, 312), (240, 250),
                   (206, 200), (146, 194), (90, 236)], 8)],
    "7": [[(80, 72), (244, 72), (142, 334)]],
    "8": [ellipse_pts(160, 128, 62, 62, 32), ellipse_pts(160, 262, 78, 76, 32)],
})
DIGITS["9"] = [[(320 - x, 400 - y) for x, y in DIGITS["6"][0]]]


def label_doc(name, text, fill, dark, H=120):
    """A short outlined label (digits, a minus, an x) drawn as strokes, centred in its picture."""
    glyph_w = {"-": 200, "x": 220}
    widths = [glyph_w.get(ch, 320) for ch in text]
    W = sum(widths)
    d = Doc(int(round(W * H / 400.0)) + 8, H, name, 6)
    k = H / 400.0
    strokes, x0 = [], 4 / k
    for ch, w in zip(text, widths):
        if ch == "-":
            parts = [[(x0 + 30, 210), (x0 + 170, 210)]]
        elif ch == "x":
            parts = [[(x0 + 40, 150), (x0 + 180, 300)], [(x0 + 180, 150), (x0 + 40, 300)]]
        else:
            parts = [[(x0 + (px - 160) * 0.85 + w / 2, (py - 200) * 0.9 + 200) for px, py in st] for st in DIGITS[ch]]
        strokes += parts
        x0 += w
    d.open("scale(%.4f)" % k)
    g = d.linear(0, 60, 0, 350, [(0, lighten(fill, 0.35)), (0.5, fill), (1, dark)])
    for st in strokes:
        d.path(d_of(st, close=False), None, "#ffffff", 72 + 44)
    for st in strokes:
        d.path(d_of(st, close=False), None, OUT, 72 + 20)
    for st in strokes:
        d.path(d_of(st, close=False), None, g, 72)
    d.close()
    return d


def count_doc(name, digit):
    """A big bold count-down digit, drawn as a thick outlined stroke."""
    d = Doc(320, 400, name, 14)
    col = {"3": ("#ff7a5a", "#e0341c"), "2": ("#ffc043", "#e87a10"), "1": ("#8ee04a", "#3aa028")}[digit]
    g = d.linear(0, 60, 0, 350, [(0, lighten(col[0], 0.3)), (0.5, col[0]), (1, col[1])])
    strokes = [xf(s, s=0.9, pivot=(160, 200)) for s in DIGITS[digit]]
    for s in strokes:   # a soft drop shadow
        d.path(d_of(xf(s, 10, 12), close=False), None, "#2a1c14", 84 + 2 * d.ow, opacity=0.3)
    for s in strokes:
        d.path(d_of(s, close=False), None, OUT, 84 + 2 * d.ow)
    for s in strokes:
        d.path(d_of(s, close=False), None, g, 84)
    for s in strokes:   # shine along the upper left of the stroke
        d.path(d_of(xf(s[:max(3, len(s) // 2)], -12, -14), close=False), None, "#ffffff", 16, opacity=0.45)
    return d


def count_start_doc(name):
    """The start signal: a starburst with a waving green flag."""
    d = Doc(400, 400, name, 12)
    c = 200
    d.path(star_pts(c, c, 190, 140, 14, 6), d.radial(c, c, 200, [(0, "#fff6b0"), (0.6, "#ffc043"), (1, "#f07a10")]))
    d.path(star_pts(c, c, 140, 118, 14, 19), "#fff6c0", None, opacity=0.6)
    # flag pole and cloth
    d.line([(128, 330), (142, 78)], "#8a5a30", 18)
    d.circle(143, 70, 16, "#ffd84a")
    cloth = catmull([(142, 86), (200, 70), (250, 96), (306, 84)], 6) + catmull([(296, 196), (246, 208), (196, 182), (136, 200)], 6)
    d.path(cloth, d.linear(140, 0, 310, 0, [(0, "#4cc040"), (1, "#2a8a28")]))
    d.path(catmull([(160, 110), (210, 100), (260, 122)], 6), None, "#ffffff", 12, opacity=0.45)
    d.path(star_pts(222, 146, 30, 13, 5, 8), "#ffffff", "#2a7a20", 5)
    for x, y, r in ((60, 90, 18), (336, 60, 14), (330, 320, 20), (72, 320, 14)):
        d.path(star_pts(x, y, r, r * 0.38, 4), "#ffffff", OUT, 5)
    return d


def efc_get_doc(name, S=300):
    """The catch sparkle: a four-pointed star in a ring of little stars (the actor spins it)."""
    d = Doc(S, S, name, 8)
    c = S / 2
    d.circle(c, c, 128, None, "#fff2a0", 10, opacity=0.6)
    for i in range(8):
        a = i * 45 + 22.5
        x, y = c + 128 * math.sin(math.radians(a)), c - 128 * math.cos(math.radians(a))
        r = 16 if i % 2 else 11
        d.path(star_pts(x, y, r, r * 0.4, 4, a), "#fff8d0", "#e8a020", 4)
    d.path(star_pts(c, c, 112, 26, 4, 45), "#ffe68a", None, opacity=0.55)
    d.path(star_pts(c, c, 118, 30, 4), d.radial(c, c, 118, [(0, "#ffffff"), (0.4, "#fff2a0"), (1, "#ffb020")]),
           "#c88010", 7)
    d.circle(c, c, 22, "#ffffff", None, opacity=0.9)
    return d


def hikari_doc(name, S=160):
    """The tutorial's light on a cell that must be free: a glowing ring, clear in the
    middle so the cell shows through, with four sparkles (the flash pulses it)."""
    d = Doc(S, S, name, 4)
    c = S / 2
    d.circle(c, c, 78, d.radial(c, c, 78, [(0, "#fff6a0", 0.0), (0.5, "#fff6a0", 0.12), (0.72, "#ffe25a", 0.75),
                                           (0.84, "#fffbe0", 1.0), (1, "#ffc830", 0.0)]), None)
    d.circle(c, c, 60, None, "#fffbe0", 5, opacity=0.9)
    for a in (45, 135, 225, 315):
        x, y = c + 62 * math.sin(math.radians(a)), c - 62 * math.cos(math.radians(a))
        d.path(star_pts(x, y, 15, 4, 4, 0), "#ffffff", "#f0a818", 2.5)
    return d


def cage_doc(name, S=500):
    """An insect cage: a green plastic lid with a handle over a mesh box."""
    d = Doc(S, S, name, 14)
    x0, x1, y0, y1 = 50, 450, 150, 460
    d.line(catmull([(150, 120), (170, 40), (330, 40), (350, 120)], 8), "#3aa028", 22)
    d.rect(x0, y0, x1 - x0, y1 - y0, 26, d.linear(0, y0, 0, y1, [(0, "#d8f0f4"), (1, "#a8d4dc")]))
    for i in range(1, 10):   # mesh
        x = x0 + (x1 - x0) * i / 10
        d.line([(x, y0 + 6), (x, y1 - 6)], "#6a9aa8", 4, outline=False, opacity=0.8)
    for i in range(1, 8):
        y = y0 + (y1 - y0) * i / 8
        d.line([(x0 + 6, y), (x1 - 6, y)], "#6a9aa8", 4, outline=False, opacity=0.8)
    d.rect(x0, y0, x1 - x0, y1 - y0, 26, None)
    d.path([(x0 + 30, y0 + 30), (x0 + 60, y0 + 30), (x0 + 30, y1 - 40)], "#ffffff", None, opacity=0.35)
    # grass and a little stick inside at the bottom
    for i in range(9):
        x = x0 + 30 + i * 42
        d.path([(x - 14, y1 - 14), (x + 2, y1 - 64 - (i % 3) * 14), (x + 14, y1 - 14)], "#5cb040", None)
    d.rect(x0 - 14, 112, x1 - x0 + 28, 56, 18, d.linear(0, 112, 0, 168, [(0, "#6ad050"), (1, "#2a8a28")]))
    d.shine(130, 128, 60, 8, 0, 0.45)
    d.rect(x0 - 6, y1 - 24, x1 - x0 + 12, 40, 14, "#3aa028")
    for x in (210, 250, 290):
        d.circle(x, 140, 7, "#2a7a20", None)
    return d


# ---------------------------------------------------------------- score lamps

def lamp_doc(name, lit, S=120):
    d = Doc(S, S, name, 6)
    c = 60
    if lit:
        d.circle(c, c, 56, d.radial(c, c, 56, [(0, "#fff6b0", 0.9), (0.6, "#ffd040", 0.5), (1, "#ffb020", 0.0)]), None)
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            d.line([(c + 46 * math.sin(a), c - 46 * math.cos(a)), (c + 56 * math.sin(a), c - 56 * math.cos(a))],
                   "#fff2a0", 6, outline=False)
        body = d.radial(c - 10, c - 12, 46, [(0, "#ffffff"), (0.35, "#fff29a"), (1, "#ffb828")])
    else:
        body = d.radial(c - 10, c - 12, 46, [(0, "#c8b890"), (0.5, "#8a7450"), (1, "#5a4830")])
    d.circle(c, c, 38, body)
    d.shine(c - 13, c - 15, 11, 6, -35, 0.7 if lit else 0.35)
    return d


# ---------------------------------------------------------------- home: trees and sky

def leaf_cluster(d, cx, cy, rx, ry, col, seed, n=16, ow=None, hi=True):
    """A bushy crown: circles round an ellipse, drawn as one outlined silhouette, lit from the top left."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + seed
        rr = 0.78 + 0.16 * math.sin(seed * 7 + i * 2.3)
        x, y = cx + rx * rr * math.cos(a), cy + ry * rr * math.sin(a)
        r = min(rx, ry) * (0.32 + 0.06 * math.cos(seed * 5 + i * 1.7))
        pts.append(("c", x, y, r))
    pts.append(("e", cx, cy, rx * 0.85, ry * 0.85))
    d.blob(pts, d.radial(cx - rx * 0.35, cy - ry * 0.45, max(rx, ry) * 1.6,
                         [(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.35))]), sw=ow)
    if hi:
        for i in range(n // 2):
            a = math.pi * (1.05 + 0.9 * i / (n // 2))
            x, y = cx + rx * 0.62 * math.cos(a), cy + ry * 0.62 * math.sin(a)
            d.circle(x, y, min(rx, ry) * 0.2, lighten(col, 0.25), None, opacity=0.55)


def trunk(d, cx, base_y, top_y, w_base, w_top, col, branches, ow, gnarl=0.0):
    """A trunk with flared roots and branches reaching up into the crown."""
    bark = d.linear(cx - w_base, 0, cx + w_base, 0, [(0, darken(col, 0.3)), (0.4, lighten(col, 0.15)),
                                                      (1, darken(col, 0.35))])
    for (x0, y0), (x1, y1), w in branches:
        d.line(catmull([(x0, y0), ((x0 + x1) / 2 + (x1 - x0) * 0.1, (y0 + y1) / 2 - 20), (x1, y1)], 6), col, w, sw=ow)
    root = w_base * 1.9
    left = [(cx - root, base_y), (cx - w_base * 0.9, base_y - 50), (cx - w_base * (0.55 + gnarl * 0.2), (base_y + top_y) / 2),
            (cx - w_top, top_y)]
    right = [(cx + w_top, top_y), (cx + w_base * (0.55 - gnarl * 0.15), (base_y + top_y) / 2 + 40),
             (cx + w_base * 0.9, base_y - 50), (cx + root, base_y)]
    pts = catmull(left, 8) + catmull(right, 8) + [(cx + root * 0.5, base_y + 14), (cx - root * 0.5, base_y + 14)]
    d.path(pts, bark, sw=ow)
    # bark lines
    for i, k in enumerate((-0.3, 0.05, 0.35)):
        d.path(catmull([(cx + w_base * k, base_y - 40), (cx + w_base * k * 0.7 + 8 * (i - 1), (base_y + top_y) / 2),
                        (cx + w_top * k, top_y + 30)], 6), None, darken(col, 0.4), ow * 0.6, opacity=0.7)


TREES = [
    # rank: crown colour, trunk colour, setting. The size comes from the rank (tree_shape).
    dict(col="#7cc848", tcol="#9a6a40", setting="yard"),
    dict(col="#6cc040", tcol="#8a5a34", setting="park"),
    dict(col="#5cb83c", tcol="#86562e", setting="school"),
    dict(col="#4cae3a", tcol="#7e4e2a", setting="coppice"),
    dict(col="#4a9a34", tcol="#6e4426", setting="satoyama"),
    dict(col="#3a8e3a", tcol="#66402a", setting="mountain"),
    dict(col="#48aa50", tcol="#7a5234", setting="island"),
    dict(col="#2e9a44", tcol="#5e3a22", setting="jungle"),
    dict(col="#2a8a40", tcol="#5a3820", setting="sea"),
    dict(col="#3aa070", tcol="#6a4a3a", setting="sanctuary"),
    dict(col="#50b848", tcol="#7a5438", setting="world"),
]


def tree_shape(rank):
    """Crown centre y, crown radii and trunk widths: a sapling at 0 growing into a crown that fills the sky at 10.

    The crown stays behind the board the home screen shows in front of it (about 500 to 740 px wide,
    centred some 550 px down the picture), so even the sapling's leaves are round the insects.
    """
    g = rank / 10.0
    cy = 565 - 10 * g
    rx, ry = 250 + 290 * g, 215 + 195 * g
    wb, wt = 30 + 190 * g, 18 + 102 * g
    return cy, (rx, ry), (wb, wt)


TREE_W, TREE_H = 1080, 1400


def tree_setting(d, s, ground_y):
    """What stands behind the tree: a fence, bushes, a school, woods, hills, sea, ..."""
    if s == "yard":
        for i in range(12):
            x = 20 + i * 92
            d.path([(x, ground_y - 10), (x, ground_y - 150), (x + 30, ground_y - 180), (x + 60, ground_y - 150),
                    (x + 60, ground_y - 10)], "#e8c88a", sw=8)
        d.rect(0, ground_y - 140, TREE_W, 26, 6, "#d0a868", sw=8)
        d.rect(0, ground_y - 70, TREE_W, 26, 6, "#d0a868", sw=8)
    elif s == "park":
        for x, r in ((120, 110), (260, 80), (840, 100), (980, 120)):
            leaf_cluster(d, x, ground_y - r * 0.5, r, r * 0.7, "#7ac850", x, 10, 7)
        d.path([(420, TREE_H), (500, ground_y), (580, ground_y), (660, TREE_H)], "#e8d8a8", None)
    elif s == "school":
        d.rect(640, ground_y - 360, 400, 360, 8, "#f4ead8", sw=8)
        d.path([(620, ground_y - 360), (840, ground_y - 450), (1060, ground_y - 360)], "#d8604a", sw=8)
        for r in range(2):
            for cidx in range(3):
                d.rect(680 + cidx * 120, ground_y - 320 + r * 150, 80, 90, 6, "#9ad4f0", sw=6)
        d.circle(840, ground_y - 396, 26, "#ffffff", sw=6)
        d.line([(840, ground_y - 396), (840, ground_y - 414)], OUT, 4, outline=False)
        d.line([(840, ground_y - 396), (852, ground_y - 390)], OUT, 4, outline=False)
    elif s in ("coppice", "sea"):
        col = "#5aa848" if s == "coppice" else "#2e7a3e"
        for i, x in enumerate(range(-40, 1200, 150)):
            h = 200 + (i * 53) % 120
            d.line([(x, ground_y), (x, ground_y - h + 60)], "#6a4a30", 22, sw=6)
            leaf_cluster(d, x, ground_y - h, 95, 110, col, i, 9, 7, hi=False)
    elif s in ("satoyama", "mountain"):
        far = "#9ac8a8" if s == "satoyama" else "#8aa8c8"
        d.path(catmull([(-20, ground_y), (140, ground_y - 330), (360, ground_y - 200), (560, ground_y - 420),
                        (780, ground_y - 230), (960, ground_y - 380), (1100, ground_y - 200), (1100, ground_y)], 8),
               far, sw=8)
        if s == "mountain":
            d.path([(500, ground_y - 380), (560, ground_y - 420), (620, ground_y - 380), (590, ground_y - 360),
                    (560, ground_y - 375), (530, ground_y - 358)], "#ffffff", None)
        d.path(catmull([(-20, ground_y), (200, ground_y - 150), (480, ground_y - 90), (760, ground_y - 170),
                        (1100, ground_y - 80), (1100, ground_y)], 8), "#6aae5a", sw=8)
    elif s == "island":
        d.rect(-10, ground_y - 160, TREE_W + 20, 170, 0, d.linear(0, ground_y - 160, 0, ground_y,
                                                                    [(0, "#5ac0e8"), (1, "#2a8ac8")]), None)
        for i in range(6):
            x = 80 + i * 180
            d.path(arc_pts(x, ground_y - 90 + (i % 2) * 40, 30, -60, 60, 8), None, "#ffffff", 6, opacity=0.7)
    elif s == "jungle":
        for i, x in enumerate(range(-60, 1200, 120)):
            leaf = [(x, ground_y), (x - 70, ground_y - 200 - (i % 3) * 50), (x + 10, ground_y - 60),
                    (x + 80, ground_y - 220 - (i % 2) * 60)]
            d.path(catmull(leaf, 6), "#3aa048", sw=7)
    elif s == "sanctuary":
        for x in (140, 940):   # stone lanterns
            d.rect(x - 30, ground_y - 220, 60, 210, 8, "#b8b4aa", sw=8)
            d.rect(x - 60, ground_y - 250, 120, 40, 10, "#a8a498", sw=8)
            d.rect(x - 22, ground_y - 190, 44, 40, 6, "#ffe68a", sw=6)
    elif s == "world":
        for x, y, r in ((120, 260, 70), (960, 200, 90), (200, 900, 60), (900, 880, 70)):
            d.blob([("c", x, y, r), ("c", x - r * 0.8, y + r * 0.3, r * 0.7), ("c", x + r * 0.8, y + r * 0.3, r * 0.7)],
                   "#ffffff", sw=7, opacity=0.9)


def tree_doc(rank):
    t = TREES[rank]
    d = Doc(TREE_W, TREE_H, "Tree%d" % rank, 10)
    ground_y = 1230
    tree_setting(d, t["setting"], ground_y)
    # ground
    d.path(catmull([(-20, ground_y + 10), (300, ground_y - 20), (700, ground_y + 5), (1100, ground_y - 25)], 8) +
           [(1100, TREE_H + 10), (-20, TREE_H + 10)],
           d.linear(0, ground_y - 20, 0, TREE_H, [(0, "#8ad050"), (1, "#5aa838")]), sw=10)
    if t["setting"] == "island":
        d.path(catmull([(160, TREE_H + 10), (320, ground_y + 40), (760, ground_y + 40), (920, TREE_H + 10)], 8),
               "#f4e0a8", None)
    cy, (rx, ry), (wb, wt) = tree_shape(rank)
    cx = 540
    gnarl = 1.0 if rank >= 4 else 0.0
    if rank >= 10:   # the world tree's light, far out round the whole crown
        d.ellipse(cx, cy, rx * 1.5, ry * 1.6, d.radial(cx, cy, rx * 1.55, [(0, "#fffbe0", 0.95), (0.6, "#fff2a0", 0.55),
                                                                            (1, "#fff2a0", 0.0)]), None)
        for i in range(16):   # rays
            a = 2 * math.pi * i / 16
            p0 = (cx + rx * 0.9 * math.cos(a), cy + ry * 0.9 * math.sin(a))
            p1 = (cx + rx * 1.45 * math.cos(a + 0.06), cy + ry * 1.5 * math.sin(a + 0.06))
            p2 = (cx + rx * 1.45 * math.cos(a - 0.06), cy + ry * 1.5 * math.sin(a - 0.06))
            d.path([p0, p1, p2], "#fff6c0", None, opacity=0.35)
    branches = [((cx - wt * 0.3, cy + ry * 0.5), (cx - rx * 0.6, cy + ry * 0.1), wt * 0.7),
                ((cx + wt * 0.3, cy + ry * 0.45), (cx + rx * 0.6, cy + ry * 0.05), wt * 0.65)]
    trunk(d, cx, ground_y + 40, cy + ry * 0.3, wb, wt, t["tcol"], branches, 10, gnarl)
    if rank == 0:   # a young tree is tied to a stake
        sx = cx + wb * 1.6
        d.rect(sx - 9, cy + ry * 0.55, 18, ground_y + 30 - cy - ry * 0.55, 6, "#c8a070", sw=6)
        for y in (ground_y - 220, ground_y - 420):
            d.line([(cx - wb * 0.7, y), (sx + 9, y - 6)], "#e8d8a8", 8, sw=4)
    if rank >= 4:   # an old tree's hollow
        d.ellipse(cx + wb * 0.1, ground_y - 260, wb * 0.22, wb * 0.32, "#3a2414", sw=8)
    if rank >= 7:   # big roots
        for k in (-1, 1):
            d.line(catmull([(cx + k * wb * 0.6, ground_y - 20), (cx + k * wb * 1.5, ground_y + 10),
                            (cx + k * wb * 2.2, ground_y + 60)], 6), t["tcol"], wb * 0.3, sw=10)
    if t["setting"] == "jungle":
        for k in (-1, 1):
            d.line(catmull([(cx + k * rx * 0.5, cy + ry * 0.5), (cx + k * rx * 0.55, cy + ry * 0.9),
                            (cx + k * rx * 0.48, cy + ry * 1.25)], 6), "#4aa040", 12, sw=6)
    if rank >= 9:   # a holy glow round the crown
        d.ellipse(cx, cy, rx * 1.25, ry * 1.3, d.radial(cx, cy, rx * 1.3, [(0, "#fff6c0", 0.9), (0.7, "#fff6c0", 0.5),
                                                                            (1, "#fff6c0", 0.0)]), None)
    # the crown: a back layer of darker clusters round a big main cluster
    back = darken(t["col"], 0.2)
    n_side = 3 + rank // 3
    for i in range(n_side):
        a = math.pi * (0.95 + 1.1 * i / max(1, n_side - 1))
        leaf_cluster(d, cx + rx * 0.8 * math.cos(a), cy + ry * 0.75 * math.sin(a) + ry * 0.1, rx * 0.42, ry * 0.38,
                     back, rank + i, 10, 10, hi=False)
    leaf_cluster(d, cx, cy, rx, ry, t["col"], rank * 1.3, 14 + rank, 10)
    # fruit, flowers or glowing lights on the crown's edge, where the board does not cover them
    deco = {0: None, 1: ("#ff8aa8", 6), 2: ("#ffffff", 8), 3: ("#ffd84a", 8), 4: ("#e84040", 8), 5: ("#c8a8f0", 10),
            6: ("#ff9a40", 10), 7: ("#ff4a8a", 12), 8: ("#ffe060", 12), 9: ("#fff6c0", 14), 10: ("#fff2a0", 18)}[rank]
    if deco:
        col, n = deco
        for i in range(n):
            a = 2 * math.pi * i / n + rank
            x, y = cx + rx * 0.9 * math.cos(a), cy + ry * 0.88 * math.sin(a)
            if rank >= 9:
                d.circle(x, y, 22, col, None, opacity=0.45)
                d.path(star_pts(x, y, 16, 6, 4), "#ffffff", None)
            else:
                d.circle(x, y, 13, col, sw=6)
                d.circle(x - 4, y - 4, 4, "#ffffff", None, opacity=0.8)
    if t["setting"] == "sanctuary":   # a sacred straw rope round the trunk with paper streamers
        ry0 = ground_y - 190
        d.line(catmull([(cx - wb * 0.62, ry0), (cx, ry0 + 26), (cx + wb * 0.6, ry0)], 6), "#e8d08a", 26, sw=8)
        for k in (-0.35, 0, 0.35):
            x = cx + wb * k
            d.path([(x - 12, ry0 + 22), (x + 12, ry0 + 22), (x + 2, ry0 + 50), (x + 14, ry0 + 50), (x, ry0 + 90),
                    (x - 10, ry0 + 62), (x - 2, ry0 + 62)], "#ffffff", sw=5)
    if rank >= 9:   # lights drifting round a holy tree
        for i in range(10 + (rank - 9) * 8):
            x = (137 + i * 263) % 1040 + 20
            y = (90 + i * 377) % 1100 + 60
            if abs(x - cx) < rx * 0.9 and abs(y - cy) < ry * 0.9:
                continue
            d.circle(x, y, 18, "#fff6c0", None, opacity=0.4)
            d.circle(x, y, 8, "#ffffff", "#f0c040", 3)
    # a few tufts of grass in front
    for i in range(8):
        x = 60 + i * 135 + (rank * 17) % 40
        y = 1330 + (i % 3) * 18
        d.path([(x - 22, y), (x - 10, y - 40), (x, y - 8), (x + 10, y - 48), (x + 22, y)], "#4aa030", sw=6)
    return d


BG_W, BG_H = 1600, 2400   # the reference screen in the middle, room for taller and wider screens around it


def background_doc():
    """The sky behind the home tree, with the ground at the bottom of the screen.

    Drawn in the 1080 x 1920 reference frame, centred on a larger canvas whose
    margins carry on the sky above, the ground below and both to the sides, so
    that the camera of a taller or wider screen never shows past the picture."""
    d = Doc(BG_W, BG_H, "BackGround", 10)
    ox, oy = (BG_W - 1080) / 2, (BG_H - 1920) / 2
    d.open("translate(%.1f %.1f)" % (ox, oy))
    x0, y0, x1, y1 = -ox - 10, -oy - 10, 1080 + ox + 10, 1920 + oy + 10
    d.rect(x0, y0, x1 - x0, y1 - y0, 0,
           d.linear(0, y0, 0, 1500, [(0, "#3f9fe0"), (0.2, "#58b4ec"), (0.7, "#a8dcf6"), (1, "#e6f6fc")]), None)
    d.circle(880, 260, 160, d.radial(880, 260, 160, [(0, "#fff8d0", 0.8), (1, "#fff8d0", 0.0)]), None)
    d.circle(880, 260, 80, d.radial(860, 240, 90, [(0, "#fffbe0"), (1, "#ffd84a")]), "#f0a020", 8)
    for x, y, s in ((180, 330, 1.0), (560, 180, 0.7), (760, 560, 0.8), (120, 800, 0.6), (980, 900, 0.7),
                    (-170, 420, 0.8), (1250, 640, 0.75), (300, -120, 0.8), (1180, 60, 0.6), (-150, 1050, 0.6)):
        d.blob([("e", x, y, 110 * s, 50 * s), ("c", x - 50 * s, y - 20 * s, 50 * s), ("c", x + 30 * s, y - 36 * s, 62 * s)],
               "#ffffff", sw=7, opacity=0.95)
    d.path(catmull([(x0 - 10, 1420), (-20, 1480), (260, 1380), (560, 1450), (860, 1360), (1100, 1430),
                    (x1 + 10, 1390)], 8) + [(x1 + 10, y1 + 10), (x0 - 10, y1 + 10)], "#9ad4a0", sw=8)
    d.path(catmull([(x0 - 10, 1590), (-20, 1620), (300, 1560), (700, 1610), (1100, 1550), (x1 + 10, 1600)], 8) +
           [(x1 + 10, y1 + 10), (x0 - 10, y1 + 10)],
           d.linear(0, 1550, 0, y1, [(0, "#8ad050"), (0.55, "#5aa838"), (1, "#4a9430")]), sw=10)
    d.close()
    return d


# ---------------------------------------------------------------- title

# The game's name as brush strokes in a 100 x 100 box (y down): each letter is a
# list of polylines and of the rings of its handakuten. No text in our SVG, so
# the letters are paths like every other mark.
TITLE_LETTERS = [
    ("po", [[(12, 34), (88, 34)], [(50, 12), (50, 88), (40, 80)], [(33, 52), (14, 76)], [(67, 52), (88, 76)]],
     [(89, 12, 9)]),
    ("pu", [[(14, 24), (78, 24)] + catmull([(78, 24), (74, 50), (60, 72), (30, 92)], 6)[1:]], [(89, 12, 9)]),
    ("ri", [[(28, 16), (28, 62)], catmull([(72, 10), (72, 52), (64, 76), (42, 93)], 6)], []),
    ("no", [catmull([(76, 14), (70, 46), (50, 72), (16, 92)], 6)], []),
]


def title_name(d, x0, y0, size, gap, tilt=4.0):
    """Draws the name at (x0, y0), letters `size` px high, each tilted a little
    the other way from its neighbour for a lively, hand-made look."""
    k = size / 100.0
    w = 16 * k   # stroke width
    fill = d.linear(0, y0, 0, y0 + size, [(0, "#fff6a0"), (0.45, "#ffc83a"), (1, "#f08a1a")])
    letters = []
    for i, (_, strokes, rings) in enumerate(TITLE_LETTERS):
        ang = tilt if i % 2 else -tilt
        cx = x0 + i * (size + gap) + size / 2
        cy = y0 + size / 2 + (6 * k if i % 2 else 0)
        put = lambda pts, cx=cx, cy=cy, ang=ang: xf([(x - 50, y - 50) for x, y in pts], cx, cy, k, ang)
        letters.append(([put(st) for st in strokes], [(put([(rx, ry)])[0], rr * k) for rx, ry, rr in rings]))
    for dx, dy, col, op in ((7 * k, 9 * k, "#2a1c14", 0.3), (0, 0, OUT, None)):   # shadow, then outline
        width = w + 2 * d.ow
        for strokes, rings in letters:
            for st in strokes:
                d.path(d_of(xf(st, dx, dy), close=False), None, col, width, opacity=op)
            for (rx, ry), rr in rings:
                d.circle(rx + dx, ry + dy, rr, None, col, w * 0.55 + 2 * d.ow, opacity=op)
    for strokes, rings in letters:
        for st in strokes:
            d.path(d_of(st, close=False), None, fill, w)
            d.path(d_of(xf(st, -w * 0.18, -w * 0.2), close=False), None, "#ffffff", w * 0.22, opacity=0.55)
        for (rx, ry), rr in rings:
            d.circle(rx, ry, rr, "#fffbe8", fill, w * 0.55)


def title_doc():
    """The title logo: the game's name on a cream plaque, with a rhinoceros
    beetle and a flower chafer on the big leaf behind it."""
    d = Doc(900, 640, "TitleLogo", 12)
    # the leaf, lying across the picture from the stalk at the lower left to the tip at the upper right
    leaf = bez((90, 420), (60, 200), (400, 30), (850, 50), 18) + bez((850, 50), (780, 330), (420, 470), (90, 420), 18)[1:]
    d.path(xf(leaf, 8, 14), "#2a1c14", None, opacity=0.25)
    d.line([(96, 420), (40, 470)], "#5a9a30", 16)
    d.path(leaf, d.radial(360, 160, 700, [(0, "#c4f088"), (0.5, "#74c444"), (1, "#3a8a28")]))
    vein = catmull([(100, 415), (330, 300), (600, 160), (840, 55)], 8)
    d.path(vein, None, "#4a9a30", 12, opacity=0.75)
    for t, side in ((0.25, -1), (0.45, -1), (0.65, -1), (0.3, 1), (0.5, 1), (0.7, 1)):
        x, y = vein[int(t * (len(vein) - 1))]
        d.path([(x, y), (x + 40 + side * 50, y + side * 90 - 40)], None, "#4a9a30", 8, opacity=0.6)
    d.shine(330, 150, 150, 36, -25, 0.3)
    # the beetles, walking up the leaf
    b = [x for x in gs.INSECTS if x.name == "Kabutomushi"][0]
    d.embed(gs.draw_beetle(b, False), "translate(600 170) rotate(62) scale(0.3) translate(-256 -512)")
    k = [x for x in gs.INSECTS if x.name == "Kanabun"][0]
    d.embed(gs.draw_beetle(k, False), "translate(230 230) rotate(-20) scale(0.26) translate(-256 -256)")
    # the plaque with the name
    d.rect(70, 352, 770, 250, 110, "#2a1c14", None, opacity=0.25)
    d.rect(60, 340, 770, 250, 110, d.linear(0, 340, 0, 590, [(0, "#fffbe8"), (1, "#f4dca0")]))
    d.rect(84, 362, 722, 206, 92, None, "#e8b860", 6)
    for x, y, a in ((74, 380, -30), (816, 380, 30)):
        small = xf(bez((0, 0), (-34, -26), (-26, -88), (0, -104), 8) + bez((0, -104), (26, -88), (34, -26), (0, 0), 8)[1:],
                   x, y, 1.0, a)
        d.path(small, "#8ad050", sw=8)
    title_name(d, 118, 384, 150, 20)
    for x, y, r in ((860, 210, 22), (50, 110, 18), (850, 580, 16), (40, 600, 14)):
        d.path(star_pts(x, y, r, r * 0.38, 4), "#fff6a0", OUT, 5)
    return d


TITLE_BG_W, TITLE_BG_H = 1600, 2400   # covers the widest and the tallest screens the camera shows


def title_background_doc():
    """The title picture behind the logo: a summer sky over a big old tree with
    insects on it and in the air. The 1080 x 1920 reference screen is the middle
    of the picture; the margins carry on the sky and the ground for wider and
    taller screens."""
    W, H = TITLE_BG_W, TITLE_BG_H
    ox, oy = (W - 1080) / 2, (H - 1920) / 2   # the reference screen's corner in the picture
    d = Doc(W, H, "TitleBackGround", 10)
    d.rect(0, 0, W, H, 0, d.linear(0, 0, 0, oy + 1500, [(0, "#3a9ee0"), (0.55, "#8fd2f4"), (1, "#e6f6fc")]), None)
    for r, op in ((520, 0.18), (340, 0.25)):
        d.circle(ox + 900, oy + 1020, r, d.radial(ox + 900, oy + 1020, r, [(0, "#ffffff", op), (1, "#ffffff", 0.0)]),
                 None)
    for x, y, sc in ((-60, 300, 1.2), (380, 170, 0.8), (1180, 260, 1.1), (1500, 520, 0.9), (140, 620, 0.7),
                     (1320, 900, 0.6), (60, 1180, 0.8)):
        d.blob([("e", x, y, 130 * sc, 56 * sc), ("c", x - 60 * sc, y - 22 * sc, 58 * sc),
                ("c", x + 36 * sc, y - 42 * sc, 72 * sc)], "#ffffff", sw=7, opacity=0.95)
    # far hills, then the meadow
    d.path(catmull([(-20, oy + 1500), (300, oy + 1390), (640, oy + 1460), (1000, oy + 1360), (1340, oy + 1440),
                    (W + 20, oy + 1380)], 8) + [(W + 20, H + 10), (-20, H + 10)], "#9ad4a0", sw=8)
    ground_y = oy + 1580
    d.path(catmull([(-20, ground_y + 20), (420, ground_y - 30), (860, ground_y + 10), (1240, ground_y - 30),
                    (W + 20, ground_y)], 8) + [(W + 20, H + 10), (-20, H + 10)],
           d.linear(0, ground_y - 30, 0, H, [(0, "#8ad050"), (0.5, "#5aa838"), (1, "#3e8a2a")]), sw=10)
    # the tree: an old, wide tree whose crown fills the lower middle of the screen
    cx, cy = W / 2, oy + 980
    rx, ry = 580, 340
    branches = [((cx - 40, cy + ry * 0.55), (cx - rx * 0.62, cy + ry * 0.1), 56),
                ((cx + 40, cy + ry * 0.5), (cx + rx * 0.62, cy + ry * 0.05), 52)]
    trunk(d, cx, ground_y + 50, cy + ry * 0.3, 170, 90, "#6e4426", branches, 10, 1.0)
    d.ellipse(cx + 20, ground_y - 250, 40, 58, "#3a2414", sw=8)   # the hollow
    for k in (-1, 1):   # big roots
        d.line(catmull([(cx + k * 100, ground_y - 20), (cx + k * 260, ground_y + 20), (cx + k * 380, ground_y + 80)], 6),
               "#6e4426", 52, sw=10)
    for i in range(6):
        a = math.pi * (0.95 + 1.1 * i / 5)
        leaf_cluster(d, cx + rx * 0.8 * math.cos(a), cy + ry * 0.75 * math.sin(a) + ry * 0.1, rx * 0.42, ry * 0.38,
                     "#2e7e32", 3 + i, 10, 10, hi=False)
    leaf_cluster(d, cx, cy, rx, ry, "#3a9a3a", 4.2, 22, 10)
    for i in range(12):   # flowers on the crown's edge
        a = 2 * math.pi * i / 12 + 0.4
        x, y = cx + rx * 0.9 * math.cos(a), cy + ry * 0.86 * math.sin(a)
        d.circle(x, y, 14, "#ff8aa8", sw=6)
        d.circle(x - 4, y - 4, 4, "#ffffff", None, opacity=0.8)
    # insects on the crown and the trunk, and two in the air
    byname = {b.name: b for b in gs.INSECTS}

    def bug(name, x, y, ang, sc, fly=False):
        b = byname[name]
        h = 512 * b.cells
        d.embed(gs.draw_beetle(b, fly), "translate(%.1f %.1f) rotate(%d) scale(%.3f) translate(-256 %.1f)"
                % (x, y, ang, sc, -h / 2))

    bug("Miyamakuwa", cx - 330, cy - 40, -35, 0.3)
    bug("Rurikuwa", cx + 330, cy - 10, 30, 0.26)
    bug("Tamamushi", cx - 110, cy + 170, 10, 0.22)
    bug("Kanabun", cx + 150, cy + 200, -20, 0.26)
    bug("Kabutomushi", cx + 10, cy + 470, 0, 0.34)
    bug("Nokogirikuwa", ox + 120, oy + 1480, -40, 0.24, True)
    bug("Hanamuguri", ox + 960, oy + 1440, 35, 0.22, True)
    # grass and flowers in front
    for i in range(14):
        x = 40 + i * 118 + (i * 37) % 30
        y = ground_y + 230 + (i % 4) * 30
        d.path([(x - 26, y), (x - 12, y - 48), (x, y - 10), (x + 12, y - 56), (x + 26, y)], "#4aa030", sw=6)
    for i, col in enumerate(("#ff8aa8", "#ffffff", "#ffd84a", "#ff8aa8", "#c8a8f0", "#ffffff", "#ffd84a")):
        x = 120 + i * 210 + (i * 53) % 60
        y = ground_y + 150 + (i % 3) * 90
        if abs(x - cx) < 140:
            continue   # the roots and the beetle on the trunk stay clear
        d.path(soft_star(x, y, 26, 14, 5, i), col, sw=5)
        d.circle(x, y, 8, "#ffb020", sw=4)
    return d


# ---------------------------------------------------------------- UI kit

def window_doc():
    """A rounded wooden frame round a cream panel, with leaves at two corners."""
    W, H = 960, 1200
    d = Doc(W, H, "Window", 12)
    d.rect(16, 22, W - 28, H - 32, 70, "#2a1c14", None, opacity=0.25)
    d.rect(8, 8, W - 24, H - 24, 70, d.linear(0, 0, W, H, [(0, "#d8a060"), (0.5, "#b87838"), (1, "#8a5426")]))
    for i in range(5):   # wood grain
        y = 40 + i * 6
        d.path(catmull([(120, y), (400, y + 6), (700, y - 4), (840, y + 2)], 6), None, "#8a5426", 4, opacity=0.5)
        d.path(catmull([(120, H - 60 + i * 5), (480, H - 54 + i * 5), (840, H - 62 + i * 5)], 6), None, "#6a3e1a", 4,
               opacity=0.4)
    d.rect(56, 56, W - 120, H - 120, 44, d.linear(0, 56, 0, H - 64, [(0, "#fffbea"), (1, "#f6e8c4")]), OUT, 10)
    d.rect(70, 70, W - 148, H - 148, 34, None, "#ffffff", 6, opacity=0.7)
    for x, y, a in ((112, 112, -45), (W - 128, 112, 45)):
        for da in (-30, 30):
            leaf = xf(bez((0, 0), (-40, -30), (-30, -100), (0, -120), 8) + bez((0, -120), (30, -100), (40, -30), (0, 0), 8)[1:],
                      x, y, 0.8, a + da)
            d.path(leaf, d.linear(x - 60, y - 60, x + 60, y + 20, [(0, "#8ad050"), (1, "#3a9a30")]), sw=8)
    return d


BUTTON_COLS = {"Green": ("#6ad050", "#2a9a28"), "Orange": ("#ffb040", "#e8701a"), "Blue": ("#5ab8f0", "#2a78c8")}


def button_doc(name, colour):
    W, H = 480, 160
    top, bot = BUTTON_COLS[colour]
    d = Doc(W, H, name, 8)
    d.rect(8, 18, W - 16, H - 26, (H - 26) / 2, darken(bot, 0.3))
    d.rect(8, 6, W - 16, H - 30, (H - 30) / 2, d.linear(0, 6, 0, H - 24, [(0, lighten(top, 0.3)), (0.5, top), (1, bot)]))
    d.rect(36, 16, W - 72, 32, 16, "#ffffff", None, opacity=0.4)
    d.circle(58, 36, 6, "#ffffff", None, opacity=0.8)
    return d


def button_close_doc():
    d = Doc(120, 120, "ButtonClose", 7)
    d.circle(60, 64, 50, "#8a1a10")
    d.circle(60, 58, 50, d.radial(44, 40, 90, [(0, "#ff8a70"), (0.5, "#e8402a"), (1, "#a41e12")]))
    for p in (((40, 38), (80, 78)), ((80, 38), (40, 78))):
        d.line(list(p), "#ffffff", 14, sw=4)
    d.shine(44, 32, 16, 7, -35, 0.5)
    return d


def icon_coin_doc():
    d = coin_doc("IconCoin", "Gold", 96)
    return d


def icon_upgrade_doc():
    d = Doc(160, 160, "IconUpgrade", 7)
    d.path([(62, 150), (70, 96), (90, 96), (98, 150)], "#8a5a34")
    leaf_cluster(d, 72, 70, 56, 48, "#5cb83c", 1.0, 10, 7)
    arrow = [(126, 22), (154, 58), (138, 58), (138, 110), (114, 110), (114, 58), (98, 58)]
    d.path(arrow, d.linear(0, 22, 0, 110, [(0, "#fff08a"), (1, "#f0a020")]))
    d.shine(52, 50, 14, 7, -30, 0.45)
    return d


def icon_libraly_doc():
    d = Doc(160, 160, "IconLibraly", 7)
    d.rect(28, 26, 112, 124, 12, "#f4ead0")     # pages
    d.rect(18, 14, 112, 128, 14, d.linear(18, 0, 130, 0, [(0, "#4cae3a"), (1, "#2a8028")]))
    d.rect(18, 14, 22, 128, 8, "#2a7024", OUT, 6)
    d.circle(84, 76, 34, "#fff4dc", sw=5)
    beetle_mark(d, 84, 80, 24, "#8a5a34", "#4a2a14")
    d.shine(70, 30, 28, 5, 0, 0.4)
    return d


def icon_score_doc():
    d = Doc(160, 160, "IconScore", 7)
    crown = [(18, 118), (14, 44), (50, 78), (80, 26), (110, 78), (146, 44), (142, 118)]
    d.path(crown, d.linear(0, 26, 0, 118, [(0, "#fff08a"), (0.5, "#f7c843"), (1, "#d08a10")]))
    d.rect(14, 112, 132, 30, 10, d.linear(0, 112, 0, 142, [(0, "#f7c843"), (1, "#b07a14")]))
    for x, c in ((42, "#e8402a"), (80, "#3a8ad0"), (118, "#4cae3a")):
        d.circle(x, 127, 8, c, sw=4)
    for x, y in ((14, 44), (80, 26), (146, 44)):
        d.circle(x, y, 9, "#fff6c0", sw=5)
    d.shine(54, 92, 12, 6, -30, 0.5)
    return d


def icon_settings_doc():
    d = Doc(160, 160, "IconSettings", 7)
    c = 80
    pts = []
    for i in range(8):
        a0 = i * 45
        for da, r in ((-14, 52), (-9, 68), (9, 68), (14, 52)):
            a = math.radians(a0 + da)
            pts.append((c + r * math.sin(a), c - r * math.cos(a)))
    d.path(pts, d.radial(58, 56, 110, [(0, "#e4ecf2"), (0.5, "#9aaab8"), (1, "#5a6a78")]))
    d.circle(c, c, 24, "#4a5a68")
    d.circle(c, c, 12, "#2a3440", None)
    d.shine(60, 50, 14, 6, -40, 0.5)
    return d


def badge(d, c, r, col):
    d.circle(c, c + 4, r, darken(col, 0.45))
    d.circle(c, c, r, d.radial(c - r * 0.35, c - r * 0.4, r * 1.8, [(0, lighten(col, 0.4)), (0.5, col),
                                                                      (1, darken(col, 0.3))]))


def icon_howto_doc():
    d = Doc(160, 160, "IconHowTo", 7)
    badge(d, 80, 70, "#3a8ad0")
    q = catmull([(52, 58), (62, 34), (92, 30), (110, 50), (102, 72), (82, 84), (80, 104)], 8)
    d.line(q, "#ffffff", 20, sw=5)
    d.circle(80, 128, 12, "#ffffff", sw=5)
    d.shine(50, 36, 16, 7, -40, 0.45)
    return d


def icon_refresh_doc():
    d = Doc(160, 160, "IconRefresh", 7)
    c = 80
    for a0, col in ((20, "#4cc040"), (200, "#3aa0e0")):
        arc = arc_pts(c, c, 52, a0, a0 + 125, 16)
        d.line(arc, col, 20, sw=6)
        a = math.radians(a0 + 125)
        ex, ey = arc[-1]
        tx, ty = math.cos(a), math.sin(a)      # tangent, running clockwise
        nx, ny = math.sin(a), -math.cos(a)     # outward normal
        d.path([(ex + tx * 34, ey + ty * 34), (ex + nx * 26, ey + ny * 26), (ex - nx * 26, ey - ny * 26)], col)
    d.shine(50, 40, 12, 5, -45, 0.45)
    return d


def icon_gift_doc():
    d = Doc(160, 160, "IconGift", 7)
    for k in (-1, 1):
        d.path(catmull([(80, 50), (80 + k * 20, 14), (80 + k * 54, 18), (80 + k * 44, 46), (80, 52)], 6), "#ffd84a")
    d.rect(24, 74, 112, 76, 8, d.linear(0, 74, 0, 150, [(0, "#ff7a5a"), (1, "#c8301c")]))
    d.rect(14, 46, 132, 34, 8, d.linear(0, 46, 0, 80, [(0, "#ff9a7a"), (1, "#e0402a")]))
    d.rect(68, 46, 24, 104, 4, "#ffd84a")
    d.shine(44, 56, 16, 5, 0, 0.5)
    return d


def icon_share_doc():
    d = Doc(160, 160, "IconShare", 7)
    badge(d, 80, 70, "#2ab0a0")
    nodes = [(106, 46), (52, 82), (106, 116)]
    d.line([nodes[0], nodes[1], nodes[2]], "#ffffff", 10, sw=4)
    for x, y in nodes:
        d.circle(x, y, 17, "#ffffff", sw=5)
    d.shine(46, 40, 16, 7, -40, 0.45)
    return d


def icon_mail_doc():
    d = Doc(160, 160, "IconMail", 7)
    d.rect(14, 34, 132, 96, 12, d.linear(0, 34, 0, 130, [(0, "#ffffff"), (1, "#dce8f0")]))
    d.path([(20, 40), (80, 92), (140, 40)], None, OUT, 7)
    d.path([(20, 124), (62, 80)], None, OUT, 6, opacity=0.6)
    d.path([(140, 124), (98, 80)], None, OUT, 6, opacity=0.6)
    d.circle(124, 44, 18, "#e8402a", sw=5)
    d.shine(42, 54, 14, 5, -20, 0.5)
    return d


def icon_review_doc():
    d = Doc(160, 160, "IconReview", 7)
    d.path(soft_star(80, 84, 72, 32, 5, 0, 4), d.radial(60, 56, 120, [(0, "#fff6b0"), (0.5, "#f7c843"), (1, "#d08a10")]))
    d.shine(58, 62, 14, 7, -35, 0.55)
    return d


def icon_recomend_doc():
    """The maker's other games: four app tiles, one of them with a star."""
    d = Doc(160, 160, "IconRecomend", 7)
    cols = (("#f7a030", "#c86a10"), ("#4cc040", "#2e9030"), ("#3aa0e0", "#2070b0"), ("#e8402a", "#a41e12"))
    for i, (top, bottom) in enumerate(cols):
        x, y = 16 + (i % 2) * 68, 16 + (i // 2) * 68
        d.rect(x, y, 60, 60, 14, d.linear(0, y, 0, y + 60, [(0, top), (1, bottom)]))
        d.shine(x + 18, y + 14, 10, 4, -30, 0.5)
    d.path(soft_star(118, 118, 24, 11, 5, 0, 3), "#fff6b0", sw=4)
    return d


def notice_doc():
    d = Doc(64, 64, "ImageNotice", 5)
    d.circle(32, 32, 27, d.radial(24, 22, 48, [(0, "#ff8a70"), (0.5, "#e8302a"), (1, "#a41e12")]))
    d.line([(32, 15), (32, 36)], "#ffffff", 8, outline=False)
    d.circle(32, 47, 5, "#ffffff", None)
    return d


def balloon_doc():
    """The boy's speech balloon, its tail at the bottom left pointing down to him."""
    W, H = 600, 300
    d = Doc(W, H, "Balloon", 8)
    shapes = [("r", 10, 10, W - 20, H - 70, 60), ("p", [(90, H - 80), (170, H - 80), (60, H - 10)])]
    d.blob(shapes, d.linear(0, 0, 0, H, [(0, "#ffffff"), (1, "#f4f0e6")]))
    d.rect(40, 28, W - 140, 18, 9, "#ffffff", None, opacity=0.9)
    return d


def header_doc():
    W, H = 1080, 240
    d = Doc(W, H, "Header", 10)
    body = [(-10, -10), (W + 10, -10), (W + 10, H - 60)] + \
        catmull([(W + 10, H - 60), (800, H - 14), (540, H - 28), (280, H - 10), (-10, H - 60)], 10) + [(-10, H - 60)]
    d.path(xf(body, 0, 8), "#2a1c14", None, opacity=0.25)
    d.path(body, d.linear(0, 0, 0, H, [(0, "#5cc048"), (1, "#2e9030")]))
    d.path(catmull([(0, H - 88), (280, H - 44), (540, H - 60), (800, H - 44), (1080, H - 88)], 10), None, "#8ad868", 8,
           opacity=0.8)
    for x, a in ((60, -30), (200, 20), (360, -15), (720, 15), (880, -25), (1020, 25)):
        leaf = xf(bez((0, 0), (-24, -18), (-18, -60), (0, -72), 8) + bez((0, -72), (18, -60), (24, -18), (0, 0), 8)[1:],
                  x, 70, 1.0, a)
        d.path(leaf, "#7ad058", None, opacity=0.5)
    return d


def home_header_doc():
    """The home screen's top band: the stage header's leaves on a lower band."""
    W, H = 1080, 150
    d = Doc(W, H, "HomeHeader", 10)
    body = [(-10, -10), (W + 10, -10), (W + 10, H - 40)] + \
        catmull([(W + 10, H - 40), (800, H - 10), (540, H - 20), (280, H - 8), (-10, H - 40)], 10) + [(-10, H - 40)]
    d.path(xf(body, 0, 6), "#2a1c14", None, opacity=0.25)
    d.path(body, d.linear(0, 0, 0, H, [(0, "#5cc048"), (1, "#2e9030")]))
    d.path(catmull([(0, H - 62), (280, H - 32), (540, H - 42), (800, H - 32), (1080, H - 62)], 10), None, "#8ad868", 6,
           opacity=0.8)
    for x, a in ((60, -30), (200, 20), (880, -25), (1020, 25)):
        leaf = xf(bez((0, 0), (-20, -15), (-15, -50), (0, -60), 8) + bez((0, -60), (15, -50), (20, -15), (0, 0), 8)[1:],
                  x, 62, 1.0, a)
        d.path(leaf, "#7ad058", None, opacity=0.5)
    return d


def coin_plate_doc():
    """The dark rounded plate under the home coin counter."""
    W, H = 440, 104
    d = Doc(W, H, "CoinPlate", 6)
    d.rect(6, 6, W - 12, H - 12, (H - 12) / 2, "#1e4a1c", "#2a1c14", 6, opacity=0.55)
    d.rect(24, 16, W - 48, 10, 5, "#ffffff", None, opacity=0.18)
    return d


def loading_doc():
    """A spinner piece: a beetle leading a trail of fading dots round a circle."""
    d = Doc(200, 200, "Loading", 6)
    c = 100
    for i in range(8):
        a = -40 - i * 36
        x, y = c + 56 * math.sin(math.radians(a)), c - 56 * math.cos(math.radians(a))
        d.circle(x, y, 13 - i * 1.1, "#6cc040", sw=4, opacity=1 - i * 0.1)
    k = [x for x in gs.INSECTS if x.name == "Kanabun"][0]
    # the beetle on top of the circle, walking clockwise (facing right)
    d.embed(gs.draw_beetle(k, False), "translate(%.1f %.1f) rotate(90) scale(0.16) translate(-256 -256)" % (c, c - 56))
    return d


def timer_bar_doc():
    d = Doc(600, 60, "TimerBar", 0)
    d.rect(6, 6, 588, 48, 24, d.linear(0, 6, 0, 54, [(0, "#c8f07a"), (0.5, "#6ad050"), (1, "#3a9a30")]), None)
    d.rect(22, 12, 556, 12, 6, "#ffffff", None, opacity=0.45)
    return d


def timer_frame_doc():
    """The bar's frame: a ring only, so it can sit over the bar; the middle stays clear."""
    d = Doc(600, 60, "TimerBarFrame", 8)
    d.rect(6, 6, 588, 48, 24, None, OUT, 8)
    d.rect(11, 11, 578, 38, 19, None, "#fff4dc", 3, opacity=0.8)
    return d


def book_frame_doc():
    d = Doc(220, 220, "BookFrame", 7)
    d.rect(10, 14, 200, 200, 28, "#2a1c14", None, opacity=0.2)
    d.rect(6, 6, 204, 204, 28, d.linear(0, 0, 0, 210, [(0, "#8ad050"), (1, "#3a9a30")]))
    d.rect(20, 20, 176, 176, 18, d.radial(90, 80, 160, [(0, "#ffffff"), (1, "#f0ead0")]), OUT, 5)
    d.rect(30, 28, 90, 10, 5, "#ffffff", None, opacity=0.6)
    return d


def book_select_doc():
    """The selected entry's frame: a bright ring only, so the entry shows through."""
    d = Doc(224, 224, "BookSelect", 6)
    d.rect(11, 11, 202, 202, 30, None, "#ffb020", 14)
    d.rect(11, 11, 202, 202, 30, None, OUT, 4)
    d.rect(20, 20, 184, 184, 22, None, "#fff4a0", 5)
    for x, y in ((28, 28), (196, 196)):
        d.path(star_pts(x, y, 16, 6, 4), "#ffffff", OUT, 3)
    return d


def book_notice_doc():
    """The "new" badge of a book entry: a red pill the word is written on."""
    d = Doc(112, 56, "BookNotice", 5)
    d.rect(5, 8, 102, 44, 22, "#8a1a10", None)
    d.rect(5, 4, 102, 44, 22, d.linear(0, 4, 0, 48, [(0, "#ff8a70"), (0.5, "#e8402a"), (1, "#b02414")]))
    d.rect(20, 10, 60, 8, 4, "#ffffff", None, opacity=0.45)
    return d


def book_view_back_doc():
    """Behind the book's big picture: a pale clearing in the grass with a soft light."""
    W, H = 860, 600
    d = Doc(W, H, "BookViewBack", 7)
    d.rect(6, 6, W - 12, H - 12, 36, d.radial(W / 2, H * 0.45, W * 0.6,
                                              [(0, "#ffffff"), (0.6, "#f2f8e4"), (1, "#d6eab8")]), "#8a5a2a", 6)
    d.ellipse(W / 2, H - 90, 300, 40, "#b8d890", None, opacity=0.6)
    for i in range(10):   # tufts along the bottom corners
        x = 50 + i * 28 if i < 5 else W - 50 - (i - 5) * 28
        d.path([(x - 12, H - 24), (x - 2, H - 64 - (i % 3) * 12), (x + 12, H - 24)], "#7ac050", None, opacity=0.8)
    return d


def book_info_back_doc():
    """Behind the book's description: a note card."""
    W, H = 860, 560
    d = Doc(W, H, "BookInfoBack", 6)
    d.rect(10, 14, W - 18, H - 20, 28, "#2a1c14", None, opacity=0.15)
    d.rect(6, 6, W - 16, H - 18, 28, d.linear(0, 0, 0, H, [(0, "#fffef8"), (1, "#fbf3dc")]), "#b88a50", 5)
    d.rect(24, 22, W - 52, 8, 4, "#ffffff", None, opacity=0.9)
    return d


def book_shelf_doc():
    """The wooden strip the book's entries are lined up on."""
    W, H = 900, 250
    d = Doc(W, H, "BookShelf", 7)
    d.rect(10, 14, W - 18, H - 22, 30, "#2a1c14", None, opacity=0.25)
    d.rect(6, 6, W - 16, H - 18, 30, d.linear(0, 0, 0, H, [(0, "#c88a4a"), (0.5, "#a86a32"), (1, "#7a4a22")]))
    for i in range(4):   # wood grain
        y = 40 + i * 52
        d.path(catmull([(40, y), (300, y + 8), (600, y - 6), (860, y + 4)], 6), None, "#6a3e1a", 4, opacity=0.35)
    d.rect(24, 18, W - 60, 10, 5, "#ffffff", None, opacity=0.3)
    return d


def slider_handle_doc():
    d = Doc(80, 80, "SliderHandle", 5)
    d.circle(40, 43, 32, "#b07a14")
    d.circle(40, 40, 32, d.radial(30, 28, 60, [(0, "#fffbe0"), (0.5, "#ffd84a"), (1, "#e8a020")]))
    d.circle(40, 40, 14, None, "#e8a020", 4)
    d.shine(30, 26, 9, 4, -30, 0.7)
    return d


def toggle_doc(name, on):
    d = Doc(160, 80, name, 6)
    col = "#4cc040" if on else "#a8a8a8"
    d.rect(6, 8, 148, 64, 32, d.linear(0, 8, 0, 72, [(0, darken(col, 0.25)), (1, lighten(col, 0.2))]))
    kx = 118 if on else 42
    d.circle(kx, 40, 27, d.radial(kx - 8, 30, 40, [(0, "#ffffff"), (1, "#dcdcdc")]))
    d.shine(kx - 8, 30, 9, 4, -30, 0.8)
    return d


# ---------------------------------------------------------------- share banner

def feature_doc():
    """The share picture: the boy beside a tree full of insects, no text."""
    W, H = 1024, 500
    d = Doc(W, H, "kvl_HPFeature", 8)
    d.rect(0, 0, W, H, 0, d.linear(0, 0, 0, H, [(0, "#58b4ec"), (1, "#d6f0fa")]), None)
    for x, y, s in ((130, 80, 0.7), (520, 60, 0.5), (900, 110, 0.6)):
        d.blob([("e", x, y, 110 * s, 50 * s), ("c", x - 50 * s, y - 20 * s, 50 * s), ("c", x + 30 * s, y - 36 * s, 62 * s)],
               "#ffffff", sw=6, opacity=0.95)
    tree = tree_doc(5)
    d.embed(tree, "translate(330 -60) scale(0.44)")
    d.path(catmull([(-10, 430), (300, 410), (700, 440), (1040, 415)], 8) + [(1040, 510), (-10, 510)],
           d.linear(0, 410, 0, 500, [(0, "#8ad050"), (1, "#5aa838")]), sw=8)
    byname = {b.name: b for b in gs.INSECTS}
    spots = [("Kabutomushi", 560, 120, -20, 0.13), ("Miyamakuwa", 740, 130, 25, 0.12), ("Kanabun", 620, 300, 10, 0.14),
             ("Rurikuwa", 800, 280, -30, 0.14), ("Tamamushi", 470, 250, -40, 0.1), ("Nokogirikuwa", 900, 360, 40, 0.1),
             ("HerculesOrg", 680, 210, 0, 0.085)]
    for nm, x, y, a, s in spots:
        b = byname[nm]
        h = 512 * b.cells
        d.embed(gs.draw_beetle(b, False), "translate(%.1f %.1f) rotate(%d) scale(%.3f) translate(-256 %.1f)"
                % (x, y, a, s, -h / 2))
    d.embed(boy_doc("boy", "joy"), "translate(40 150) scale(0.8)")
    d.embed(cage_doc("cage"), "translate(250 300) scale(0.34)")
    return d


# ---------------------------------------------------------------- output

def all_docs():
    docs = [
        ("", hand_doc("PickupOpen", "open")), ("", hand_doc("PickupClose", "close")), ("", hand_doc("PickupTap", "tap")),
        ("", hand_tap_doc("HandTapOff", False)), ("", hand_tap_doc("HandTapOn", True)),
        ("KenBoy", boy_doc("KenBoyTanoshi2", "happy")), ("KenBoy", boy_doc("KenBoyYorokobi2", "joy")),
        ("KenBoy", boy_doc("KenBoyKanashi2", "sad")),
    ]
    docs += [("Puzzle", coin_doc("Coin" + m, m)) for m in ("Gold", "Silver", "Bronze")]
    docs += [("Puzzle", bomb_doc("Bomb")), ("Puzzle", bomb_break1_doc("BombBreak1")),
             ("Puzzle", bomb_break2_doc("BombBreak2")), ("Puzzle", combo_doc("ComboIcon")),
             ("Puzzle", penalty_doc("PenaltyTime"))]
    docs += [("Puzzle", count_doc("Count" + n, n)) for n in "123"]
    docs += [("Puzzle", count_start_doc("CountStart")), ("Puzzle", efc_get_doc("EfcGet")), ("Puzzle", cage_doc("Cage")),
             ("Puzzle", hikari_doc("Hikari"))]
    # the combo badge's chain length and the penalty icon's seconds
    docs += [("Puzzle", label_doc("ComboNum%d" % n, str(n), "#ffe04a", "#f08a10")) for n in range(2, 31)]
    docs += [("Puzzle", label_doc("PenaltyMinus3", "-3", "#ff6a4a", "#c0241a"))]
    docs += [("Score", lamp_doc("ScoreLightEff0", False)), ("Score", lamp_doc("ScoreLightEff1", True))]
    docs += [("Home", tree_doc(r)) for r in range(11)] + [("Home", background_doc()), ("Title", title_doc()),
                                                 ("Title", title_background_doc())]
    docs += [("UI", window_doc())] + [("UI", button_doc("Button" + c, c)) for c in ("Green", "Orange", "Blue")]
    docs += [("UI", f()) for f in (button_close_doc, icon_coin_doc, icon_upgrade_doc, icon_libraly_doc, icon_score_doc,
                                   icon_settings_doc, icon_howto_doc, icon_refresh_doc, icon_gift_doc, icon_share_doc,
                                   icon_mail_doc, icon_review_doc, icon_recomend_doc, notice_doc, balloon_doc, header_doc, home_header_doc, coin_plate_doc,
                                   loading_doc, timer_bar_doc, timer_frame_doc, book_frame_doc, book_select_doc,
                                   book_notice_doc, book_view_back_doc, book_info_back_doc, book_shelf_doc,
                                   slider_handle_doc)]
    docs += [("UI", toggle_doc("ToggleOn", True)), ("UI", toggle_doc("ToggleOff", False))]
    return docs


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites"))
    ap.add_argument("--feature-svg", default=os.path.join(here, "art", "kvl_HPFeature.svg"),
                    help="where the share banner's SVG source goes (it is rendered to OUT/kvl_HPFeature.png)")
    args = ap.parse_args()
    docs = all_docs()
    for folder, doc in docs:
        path = os.path.join(args.out, folder)
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, doc.name + ".svg"), "w", encoding="utf-8") as f:
            f.write(doc.svg())
    feat = feature_doc()
    os.makedirs(os.path.dirname(args.feature_svg), exist_ok=True)
    with open(args.feature_svg, "w", encoding="utf-8") as f:
        f.write(feat.svg())
    render = os.path.join(here, "..", "tools", "assets", "render_svg.py")
    subprocess.run([sys.executable, render, args.out, str(feat.h), args.feature_svg], check=True)
    print("wrote %d sprites and the share banner" % len(docs), file=sys.stderr)


if __name__ == "__main__":
    main()
