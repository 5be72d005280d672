#!/usr/bin/env python3
"""Generates the insect and floor panel sprites as plain SVG.

Every insect is drawn facing up (head at the top, rear end at the bottom) in a
viewBox of width x length cells, 512 px per cell, once resting and once flying
("_fly": elytra lifted and wings spread). One flat cartoon style throughout: a
bold dark outline, radial-gradient fills and a soft highlight.

The SVG stays within what the game's rasteriser understands: paths, ellipses,
rects, user-space gradients, group transforms, fill/stroke/opacity attributes.
No filters, masks, clip paths, text or style sheets.

Usage: scripts/gen_sprites.py [--out ASSETS_SPRITES_DIR]
"""
import argparse
import math
import os
import sys

CELL = 512
OUT = "#2a1c14"        # outline colour
OW = 20                # outline width, about 4 % of a cell
MARGIN = 6             # nothing may come closer to the viewBox edge


def mix(a, b, t):
    """Blend two #rrggbb colours."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(pa, pb))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------- geometry

def bez(p0, p1, p2, p3, n=16):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def catmull(points, n=10):
    """A smooth curve through the points."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        seg = bez(p1, c1, c2, p2, n)
        out.extend(seg if not out else seg[1:])
    return out


def rot(pts, ang_deg, pivot, sy=1.0):
    """Scale along y about the pivot, then rotate (screen clockwise) about it."""
    a = math.radians(ang_deg)
    c, s = math.cos(a), math.sin(a)
    px, py = pivot
    out = []
    for x, y in pts:
        dx, dy = x - px, (y - py) * sy
        out.append((px + dx * c - dy * s, py + dx * s + dy * c))
    return out


def spine(points, w0, w1, n=10, bulge=0.0):
    """A tapering band along a smooth spine: w0 wide at the first point, w1 at the last.

    bulge widens the middle (horns that swell then thin)."""
    c = catmull(points, n)
    m = len(c)
    left, right = [], []
    for i, (x, y) in enumerate(c):
        a = c[max(0, i - 1)]
        b = c[min(m - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        t = i / (m - 1)
        w = (w0 + (w1 - w0) * t + bulge * math.sin(math.pi * t)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    # a rounded tip
    tip = c[-1]
    dx, dy = c[-1][0] - c[-2][0], c[-1][1] - c[-2][1]
    ln = math.hypot(dx, dy) or 1
    cap = [(tip[0] + dx / ln * w1 * 0.5, tip[1] + dy / ln * w1 * 0.5)]
    return left + cap + right[::-1]


def ellipse_pts(cx, cy, rx, ry, n=40, a0=0, a1=360):
    return [(cx + rx * math.sin(math.radians(a0 + (a1 - a0) * i / n)),
             cy - ry * math.cos(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def d_of(pts, close=True):
    s = "M" + " L".join("%.1f %.1f" % p for p in pts)
    return s + (" Z" if close else "")


# ---------------------------------------------------------------- document

class Doc:
    def __init__(self, w, h, name):
        self.w, self.h, self.name = w, h, name
        self.defs = []
        self.items = []
        self.n = 0
        self.bounds = [1e9, 1e9, -1e9, -1e9]

    def _track(self, pts, pad, mirror):
        for x, y in pts:
            for xx in ((x, self.w - x) if mirror else (x,)):
                self.bounds[0] = min(self.bounds[0], xx - pad)
                self.bounds[1] = min(self.bounds[1], y - pad)
                self.bounds[2] = max(self.bounds[2], xx + pad)
                self.bounds[3] = max(self.bounds[3], y + pad)

    def radial(self, cx, cy, r, stops):
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%.2f" stop-color="%s"/>' % st for st in stops)
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%.1f" cy="%.1f" r="%.1f">%s'
                         '</radialGradient>' % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def linear(self, x1, y1, x2, y2, stops):
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%.2f" stop-color="%s"/>' % st for st in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%.1f" y1="%.1f" x2="%.1f" '
                         'y2="%.1f">%s</linearGradient>' % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def raw(self, s, mirror=False):
        self.items.append(s)
        if mirror:
            self.items.append('<g transform="matrix(-1 0 0 1 %d 0)">%s</g>' % (self.w, s))

    def poly(self, pts, fill, stroke=OUT, sw=OW, mirror=False, opacity=None, close=True):
        attrs = 'd="%s" fill="%s"' % (d_of(pts, close), fill)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
        if opacity is not None:
            attrs += ' opacity="%.2f"' % opacity
        self._track(pts, (sw / 2 if stroke else 0), mirror)
        self.raw("<path %s/>" % attrs, mirror)

    def line(self, pts, colour, width, mirror=False, opacity=None, outline=True):
        """A stroked line; with outline it is drawn twice, dark and wide first."""
        d = d_of(pts, close=False)
        op = ' opacity="%.2f"' % opacity if opacity is not None else ""
        if outline:
            self.raw('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                     'stroke-linejoin="round"%s/>' % (d, OUT, width + OW * 0.9, op), mirror)
        self.raw('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (d, colour, width, op), mirror)
        self._track(pts, (width + (OW * 0.9 if outline else 0)) / 2, mirror)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=OW, mirror=False, opacity=None):
        attrs = 'cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"' % (cx, cy, rx, ry, fill)
        if stroke:
            attrs += ' stroke="%s" stroke-width="%.1f"' % (stroke, sw)
        if opacity is not None:
            attrs += ' opacity="%.2f"' % opacity
        self._track([(cx - rx, cy - ry), (cx + rx, cy + ry)], sw / 2 if stroke else 0, mirror)
        self.raw("<ellipse %s/>" % attrs, mirror)

    def check(self):
        x0, y0, x1, y1 = self.bounds
        if x0 < MARGIN - 0.5 or y0 < MARGIN - 0.5 or x1 > self.w - MARGIN + 0.5 or y1 > self.h - MARGIN + 0.5:
            return ("%s: drawing (%.0f,%.0f)-(%.0f,%.0f) leaves the %dx%d box"
                             % (self.name, x0, y0, x1, y1, self.w, self.h))
        return None

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h, "\n".join(self.defs),
                                                  "\n".join(self.items)))


def shaded(doc, pts, base, light=0.45, dark=0.45, hl=None, r_scale=1.0):
    """A radial fill lit from the upper middle of the shape."""
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    cx = min(xs) + (max(xs) - min(xs)) * (0.62 if hl is None else hl[0])
    cy = min(ys) + (max(ys) - min(ys)) * (0.3 if hl is None else hl[1])
    r = max(max(xs) - min(xs), max(ys) - min(ys)) * 0.85 * r_scale
    return doc.radial(cx, cy, r, [(0, lighten(base, light)), (0.55, base), (1, darken(base, dark))])


# ---------------------------------------------------------------- beetles

CX = CELL / 2


class Beetle:
    """Parameters of one beetle; distances in px of a 512 px wide box, y down.

    head: (top, bottom, half width); pron: (top, bottom, half width, corner);
    ely: (top, bottom, shoulder half width, widest half width, tip roundness 0..1)."""

    def __init__(self, name, cells, **kw):
        self.name = name
        self.cells = cells
        self.head = (120, 200, 70)
        self.pron = (180, 260, 130, 0.5)
        self.ely = (250, 480, 140, 150, 0.8)
        self.ely_col = "#3b8a2e"
        self.pron_col = None
        self.head_col = None
        self.leg_col = None
        self.leg_len = 1.0
        self.leg_w = 16
        self.antenna = "club"
        self.mandible = None
        self.horns = []
        self.spots = []
        self.stripes = []
        self.bands = []
        self.pron_marks = None
        self.pron_spot_col = "#1e1a18"
        self.eye_col = "#1a1210"
        self.ears = False
        self.sheen = 0.45
        self.wing_col = "#e4eef2"
        self.abdomen_tip = False
        self.__dict__.update(kw)
        self.pron_col = self.pron_col or self.ely_col
        self.head_col = self.head_col or self.pron_col
        self.leg_col = self.leg_col or darken(self.head_col, 0.25)


def elytron(b, pts_only=False):
    """The left elytron as a polygon."""
    top, bot, sw, mw, tipk = b.ely
    ln = bot - top
    r = min(40, sw * 0.35)
    ym = top + ln * 0.42
    pts = [(CX, top), (CX - sw + r, top)]
    pts += bez((CX - sw + r, top), (CX - sw + r * 0.3, top), (CX - sw, top + r * 0.3), (CX - sw, top + r), 6)[1:]
    pts += bez((CX - sw, top + r), (CX - sw - (mw - sw) * 0.6, top + ln * 0.15), (CX - mw, ym - ln * 0.15),
               (CX - mw, ym), 10)[1:]
    pts += bez((CX - mw, ym), (CX - mw, ym + (bot - ym) * (0.35 + 0.4 * tipk)), (CX - mw * tipk * 0.7, bot),
               (CX, bot), 16)[1:]
    return pts


def elytra_uv(b, u, v):
    """A point on the left elytron: u 0 at the suture to 1 at the edge, v 0 top to 1 rear."""
    top, bot, sw, mw, tipk = b.ely
    y = top + (bot - top) * v
    # half width at this height, approximated from the outline
    pts = elytron(b)
    xs = [p[0] for p in pts if abs(p[1] - y) < (bot - top) * 0.04]
    edge = min(xs) if xs else CX - mw
    return (CX - (CX - edge) * u, y)


def fit_leg(attach, rel, pad, height):
    """Joint points of a leg, squeezed towards its root until it stays in the box."""
    ax, ay = attach
    fx = fy = 1.0
    for x, y in rel:
        if ax + x < pad:
            fx = min(fx, (ax - pad) / -x)
        if ay + y > height - pad:
            fy = min(fy, (height - pad - ay) / y)
        if ay + y < pad:
            fy = min(fy, (ay - pad) / -y)
    return [(ax, ay)] + [(ax + x * fx, ay + y * fy) for x, y in rel]


def legs(doc, b, fly):
    top, bot, sw, mw, _ = b.ely
    ptop, pbot, pw, _ = b.pron
    k = b.leg_len
    w = b.leg_w
    ln = bot - top
    specs = [  # attach, knee, ankle, toe (relative to attach), forward pair first
        ((CX - pw * 0.55, (ptop + pbot) / 2), [(-70, -25), (-110, -85), (-125, -130)]),
        ((CX - sw * 0.6, top + ln * 0.12), [(-95, 10), (-150, 40), (-190, 70)]),
        ((CX - sw * 0.6, top + ln * 0.3), [(-90, 60), (-130, 140), (-150, 220)]),
    ]
    if fly:   # tucked in and hanging back in flight, out of the wings' way
        specs = [(a, [(x * 0.6, y * 0.6 + 30 * i) for i, (x, y) in enumerate(p)]) for a, p in specs]
    pad = (w * 1.3 + OW * 0.9) / 2 + MARGIN + 18   # the claw reaches past the toe
    for (ax, ay), rel in specs:
        pts = fit_leg((ax, ay), [(x * k, y * k) for x, y in rel], pad, doc.h)
        doc.line(pts[:3], b.leg_col, w * 1.3, mirror=True)
        doc.line(pts[2:], b.leg_col, w * 0.8, mirror=True)
        # a claw at the toe
        tx, ty = pts[-1]
        px, py = pts[-2]
        dx, dy = tx - px, ty - py
        ln2 = math.hypot(dx, dy) or 1
        ux, uy = dx / ln2, dy / ln2
        claw = [(tx, ty), (tx + ux * 14 - uy * 10, ty + uy * 14 + ux * 10)]
        doc.line(claw, b.leg_col, w * 0.5, mirror=True)


def antennae(doc, b):
    htop, hbot, hw = b.head
    base = (CX - hw * 0.6, htop + (hbot - htop) * 0.25)
    col = darken(b.head_col, 0.2)
    if b.antenna == "club":
        pts = [base, (base[0] - 30, base[1] - 25), (base[0] - 55, base[1] - 35)]
        doc.line(pts, col, 9, mirror=True)
        doc.ellipse(pts[-1][0] - 12, pts[-1][1] - 6, 20, 13, lighten(col, 0.1), OUT, OW * 0.6, mirror=True)
    elif b.antenna == "short":
        pts = [base, (base[0] - 22, base[1] - 22), (base[0] - 34, base[1] - 24)]
        doc.line(pts, col, 8, mirror=True)
        doc.ellipse(pts[-1][0] - 6, pts[-1][1], 12, 9, col, OUT, OW * 0.5, mirror=True)
    elif b.antenna == "elbow":   # stag beetles: long scape, elbow, comb club
        pts = [base, (base[0] - 45, base[1] - 30), (base[0] - 60, base[1] - 70)]
        doc.line(pts, col, 9, mirror=True)
        doc.ellipse(pts[-1][0] - 4, pts[-1][1] - 12, 12, 20, col, OUT, OW * 0.5, mirror=True)
    elif b.antenna == "long":    # longhorn: long segmented antenna with black tufts
        path = catmull([base, (base[0] - 60, base[1] - 110), (80, 110), (40, 260), (30, 480), (44, 700)], 12)
        doc.line(path, b.ant_col, 13, mirror=True)
        # tufts at the segment joints, spaced along the curve
        dist = 0
        nxt = 120
        for i in range(1, len(path)):
            dist += math.hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1])
            if dist >= nxt:
                doc.ellipse(path[i][0], path[i][1], 15, 15, "#1b1b24", OUT, 6, mirror=True)
                nxt += 95


def mandible(doc, b):
    m = b.mandible
    htop, hbot, hw = b.head
    col = m.get("col", darken(b.head_col, 0.05))
    base = (CX - hw * 0.55, htop + 18)
    pts = [base] + [(CX - x, htop - y) for x, y in m["path"]]
    # teeth on the inner edge, drawn first so the jaw covers their roots
    for t, ln, ang in m.get("teeth", []):
        c = catmull(pts, 10)
        i = int(t * (len(c) - 1))
        x, y = c[i]
        a = math.radians(ang)
        tooth = spine([(x, y), (x + math.cos(a) * ln, y - math.sin(a) * ln)], 30, 6, 4)
        doc.poly(tooth, col, mirror=True, sw=OW * 0.7)
    shape = spine(pts, m.get("w0", 60), m.get("w1", 12), 10, m.get("bulge", 0))
    fill = doc.linear(CX - 200, 0, CX, 0, [(0, darken(col, 0.3)), (0.6, lighten(col, 0.25)), (1, col)])
    doc.poly(shape, fill, mirror=True)
    for fx, fy, fl, fa in m.get("fork", []):   # a forked tip
        a = math.radians(fa)
        x, y = CX - fx, htop - fy
        doc.poly(spine([(x, y), (x + math.cos(a) * fl, y - math.sin(a) * fl)], 22, 6, 4), fill, mirror=True,
                 sw=OW * 0.7)


def horn(doc, b, h):
    """A central or paired horn: dict(path=[(x, y) absolute], w0, w1, col, mirror, fork, teeth, hair)."""
    col = h.get("col", b.pron_col)
    pts = h["path"]
    mirror = h.get("pair", False)
    for p, ln, ang, w in h.get("teeth", []):
        c = catmull(pts, 10)
        x, y = c[int(p * (len(c) - 1))]
        a = math.radians(ang)
        doc.poly(spine([(x, y), (x + math.cos(a) * ln, y - math.sin(a) * ln)], w, 6, 4), col, mirror=mirror,
                 sw=OW * 0.7)
    shape = spine(pts, h.get("w0", 70), h.get("w1", 14), 12, h.get("bulge", 0))
    xs = [p[0] for p in shape]
    fill = doc.linear(min(xs), 0, max(xs), 0, [(0, darken(col, 0.35)), (0.45, lighten(col, 0.35)), (1, darken(col, 0.2))])
    doc.poly(shape, fill, mirror=mirror)
    if h.get("hair"):
        # a band of golden hair under the thoracic horn
        c = catmull(pts, 10)
        a, z = h["hair"]
        seg = c[int(a * (len(c) - 1)):int(z * (len(c) - 1))]
        doc.line(seg, "#d7a441", h.get("w0", 70) * 0.28, mirror=mirror, outline=False, opacity=0.9)
    for fl, fa, w in h.get("fork", []):
        tip = pts[-1]
        prev = pts[-2]
        base_ang = math.atan2(-(tip[1] - prev[1]), tip[0] - prev[0])
        for sgn in (-1, 1):
            a = base_ang + sgn * math.radians(fa)
            doc.poly(spine([(tip[0] - math.cos(base_ang) * 10, tip[1] + math.sin(base_ang) * 10),
                            (tip[0] + math.cos(a) * fl, tip[1] - math.sin(a) * fl)], w, 6, 4), fill,
                     sw=OW * 0.8, mirror=mirror)


def head(doc, b):
    htop, hbot, hw = b.head
    if b.ears:   # the wide, eared head of some stag beetles
        pts = ellipse_pts(CX, (htop + hbot) / 2, hw, (hbot - htop) / 2, 40)
        pts = [(x - (14 if x < CX - hw * 0.6 and y > (htop + hbot) / 2 - 10 else 0) * (1 if x < CX else -1), y)
               for x, y in pts]
        pts = [(x + (18 if x > CX + hw * 0.6 and y > (htop + hbot) / 2 - 10 else 0), y) for x, y in pts]
    else:
        top_flat = (htop + hbot) / 2
        pts = []
        pts += bez((CX, htop), (CX - hw * 0.6, htop), (CX - hw, htop + (hbot - htop) * 0.2), (CX - hw, top_flat), 10)
        pts += bez((CX - hw, top_flat), (CX - hw, hbot), (CX - hw * 0.5, hbot), (CX, hbot), 10)[1:]
        pts += [(2 * CX - x, y) for x, y in reversed(pts)][1:]
    doc.poly(pts, shaded(doc, pts, b.head_col, b.sheen, 0.5))
    # eyes at the sides
    ey = htop + (hbot - htop) * 0.42
    doc.ellipse(CX - hw * 0.82, ey, 17, 19, b.eye_col, OUT, 6, mirror=True)
    doc.ellipse(CX - hw * 0.82 + 5, ey - 6, 6, 6, "#ffffff", mirror=True, opacity=0.9)


def pronotum(doc, b):
    ptop, pbot, pw, corner = b.pron
    h = pbot - ptop
    pts = []
    pts += bez((CX, ptop), (CX - pw * 0.7, ptop), (CX - pw, ptop + h * 0.1 * (1 - corner)),
               (CX - pw, ptop + h * 0.45), 10)
    pts += bez((CX - pw, ptop + h * 0.45), (CX - pw, ptop + h * (0.8 + 0.2 * corner)), (CX - pw * 0.8, pbot),
               (CX, pbot), 10)[1:]
    pts += [(2 * CX - x, y) for x, y in reversed(pts)][1:]
    doc.poly(pts, shaded(doc, pts, b.pron_col, b.sheen + 0.05, 0.45, hl=(0.5, 0.25)))
    if b.pron_marks == "stripes":   # the white and black striped shield of the goliath
        for x, wt in ((0, 26), (52, 20), (100, 16)):
            band = [(CX - x, ptop + 8), (CX - x, pbot - 10)]
            doc.line(band, "#1e1a18", wt, mirror=bool(x), outline=False)
    elif b.pron_marks == "rim":
        inner = [(CX + (x - CX) * 0.78, ptop + (y - ptop) * 0.8 + h * 0.06) for x, y in pts]
        doc.poly(inner, shaded(doc, inner, b.pron_inner, 0.35, 0.4), stroke=None)
    elif b.pron_marks == "spots":
        for x, y, r in ((50, 0.45, 20), (0, 0.3, 16)):
            doc.ellipse(CX - x, ptop + h * y, r, r * 0.9, b.pron_spot_col, mirror=bool(x))
    # shine
    doc.ellipse(CX - pw * 0.42, ptop + h * 0.32, pw * 0.22, h * 0.13, "#ffffff", mirror=True, opacity=0.35)


def elytra_paint(doc, b, pts, xform):
    """Fill, markings and shine of the left elytron (mirrored for the right)."""
    fill = shaded(doc, xform(pts), b.ely_col, b.sheen, 0.5, hl=(0.55, 0.25), r_scale=1.1)
    doc.poly(xform(pts), fill, mirror=True)
    for u0, u1, col in b.stripes:   # lengthwise stripes
        top, bot = b.ely[0], b.ely[1]
        line = [elytra_uv(b, (u0 + u1) / 2, v) for v in (0.06, 0.3, 0.6, 0.86)]
        width = (CX - elytra_uv(b, 1, 0.4)[0]) * (u1 - u0)
        doc.line(xform(line), col, width, mirror=True, outline=False)
        del top, bot
    for v0, v1, col in b.bands:   # crosswise bands
        a = [elytra_uv(b, u, v0) for u in (0.12, 0.5, 0.88)]
        z = [elytra_uv(b, u, v1) for u in (0.88, 0.5, 0.12)]
        doc.poly(xform(a + z), col, stroke=None, mirror=True)
    for u, v, r, col in b.spots:
        x, y = elytra_uv(b, u, v)
        p = xform([(x, y)])[0]
        doc.ellipse(p[0], p[1], r, r * 0.9, col, mirror=True)
    # the suture line and a shine along the shoulder
    top, bot = b.ely[0], b.ely[1]
    shine = [elytra_uv(b, 0.55, v) for v in (0.1, 0.25, 0.4)]
    doc.line(xform(shine), "#ffffff", 18, mirror=True, outline=False, opacity=0.35)


def wings(doc, b):
    top, bot, sw, mw, _ = b.ely
    hinge = (CX - sw * 0.3, top + 30)
    ln = max(330.0, (bot - top) * 1.15)
    # short beetles spread their wings sideways; long ones sweep them back past the lifted elytra
    ang = 48.0 if b.cells == 1 else 28.0
    ln = min(ln, (doc.h - MARGIN - 40 - hinge[1]) / math.cos(math.radians(ang)))
    while True:
        pts, hinge, tip, nx, ny, wmax = wing_shape(hinge, ln, ang)
        if (min(p[0] for p in pts) >= MARGIN + 8 and max(p[1] for p in pts) <= doc.h - MARGIN - 8) or ln < 100:
            break
        ln *= 0.95
    doc.poly(pts, b.wing_col, sw=OW * 0.5, mirror=True, opacity=0.8)
    # veins
    for t in (0.35, 0.65):
        v = [hinge, (hinge[0] + (tip[0] - hinge[0]) * t + nx * wmax * 0.5, hinge[1] + (tip[1] - hinge[1]) * t + ny * wmax * 0.5),
             (hinge[0] + (tip[0] - hinge[0]) * (t + 0.3), hinge[1] + (tip[1] - hinge[1]) * (t + 0.3))]
        doc.line(catmull(v, 8), darken(b.wing_col, 0.45), 5, mirror=True, outline=False, opacity=0.8)


def wing_shape(hinge, ln, ang=48.0):
    """A hind wing: a long leaf from the hinge, swept back ang degrees from the body axis."""
    reach = hinge[0] - MARGIN - 30
    a = math.radians(ang)
    ln = min(ln, reach / math.sin(a))
    tip = (hinge[0] - math.sin(a) * ln, hinge[1] + math.cos(a) * ln)
    # a long leaf: front edge bowed out, trailing edge straighter
    nx, ny = -math.cos(a), -math.sin(a)  # normal pointing outward/forward
    wmax = ln * 0.3
    front = bez(hinge, (hinge[0] + nx * wmax * 1.6 - math.sin(a) * ln * 0.3, hinge[1] + ny * wmax * 1.6 + math.cos(a) * ln * 0.3),
                (tip[0] + nx * wmax * 0.9, tip[1] + ny * wmax * 0.9 - math.cos(a) * 30), tip, 16)
    back = bez(tip, (tip[0] - nx * wmax * 0.5 + math.sin(a) * 10, tip[1] - ny * wmax * 0.5),
               (hinge[0] - nx * wmax * 0.6 - math.sin(a) * ln * 0.3, hinge[1] - ny * wmax * 0.6 + math.cos(a) * ln * 0.4),
               (hinge[0] + 10, hinge[1] + 30), 16)
    pts = front + back[1:]
    return pts, hinge, tip, nx, ny, wmax


def abdomen(doc, b, fly):
    top, bot, sw, mw, _ = b.ely
    ln = bot - top
    y0 = top + 10
    y1 = bot - (0 if fly else -ln * 0.02)
    w = mw * (0.62 if fly else 0.8)
    pts = ellipse_pts(CX, (y0 + y1) / 2, w, (y1 - y0) / 2, 40)
    col = darken(b.ely_col, 0.35) if not b.abdomen_tip else darken(b.ely_col, 0.2)
    doc.poly(pts, shaded(doc, pts, mix(col, "#5a3a28", 0.5), 0.3, 0.4))
    for i in range(1, 6):   # segment lines
        y = y0 + (y1 - y0) * (0.35 + i * 0.11)
        half = w * math.sqrt(max(0.0, 1 - ((y - (y0 + y1) / 2) / ((y1 - y0) / 2)) ** 2)) * 0.85
        doc.line([(CX - half, y - 6), (CX, y + 6), (CX + half, y - 6)], darken(col, 0.5), 6, outline=False)


def draw_beetle(b, fly):
    w, h = CELL, CELL * b.cells
    doc = Doc(w, h, b.name + ("_fly" if fly else ""))
    top = b.ely[0]
    el = elytron(b)
    legs(doc, b, fly)
    if fly or b.abdomen_tip:
        abdomen(doc, b, fly)
    if fly:
        wings(doc, b)
    if fly:
        hinge = (CX - b.ely[2] * 0.55, top + 8)
        # open the elytra as far as the box allows, lifted (shortened) as they rise
        ang = 42.0
        while ang > 8:
            pts = rot(el, ang, hinge, 0.6)
            if min(p[0] for p in pts) - OW / 2 >= MARGIN + 2 and max(p[1] for p in pts) <= h - MARGIN - 12:
                break
            ang -= 2

        def xform(p, ang=ang, hinge=hinge):
            return rot(p, ang, hinge, 0.6)
    else:
        def xform(p):
            return p
    elytra_paint(doc, b, el, xform)
    antennae(doc, b)
    if b.mandible:
        mandible(doc, b)
    head(doc, b)
    for hh in [x for x in b.horns if x.get("on") == "head"]:
        horn(doc, b, hh)
    pronotum(doc, b)
    for hh in [x for x in b.horns if x.get("on") != "head"]:
        horn(doc, b, hh)
    return doc


# ---------------------------------------------------------------- the hornet

def draw_hornet(fly):
    w, h = CELL, 2 * CELL
    doc = Doc(w, h, "BigBee" + ("_fly" if fly else ""))
    yellow, orange, black = "#ffc61a", "#f08a14", "#2a1c14"
    leg = "#5a3a20"
    # legs, dangling a little more in flight
    drop = 40 if fly else 0
    for (ax, ay), rel in (((CX - 60, 360), [(-70, -20), (-110, -70), (-118, -110)]),
                          ((CX - 65, 420), [(-85, 30), (-120, 90 + drop), (-130, 140 + drop)]),
                          ((CX - 60, 470), [(-80, 80), (-105, 170 + drop), (-110, 240 + drop)])):
        pts = [(ax, ay)] + [(ax + x, ay + y) for x, y in rel]
        doc.line(pts[:3], leg, 18, mirror=True)
        doc.line(pts[2:], orange, 12, mirror=True)
    # abdomen: a teardrop ending in the stinger, yellow with black bands
    sting = [(CX - 12, 930), (CX, 1000), (CX + 12, 930)]
    doc.poly(sting, black, sw=OW * 0.7)
    ab_top, ab_bot, ab_w = 500, 945, 150
    ab = bez((CX, ab_top), (CX - ab_w * 0.9, ab_top), (CX - ab_w * 1.1, ab_top + 200), (CX - ab_w, ab_top + 250), 12)
    ab += bez((CX - ab_w, ab_top + 250), (CX - ab_w * 0.85, ab_bot - 80), (CX - 40, ab_bot), (CX, ab_bot), 12)[1:]
    ab += [(2 * CX - x, y) for x, y in reversed(ab)][1:]
    doc.poly(ab, shaded(doc, ab, yellow, 0.45, 0.35, hl=(0.5, 0.3)))
    # black bands, each a curved strip inside the abdomen (shaped to the outline)
    for y0, y1 in ((575, 625), (690, 745), (805, 855)):
        def half(y):
            xs = [p[0] for p in ab if abs(p[1] - y) < 14 and p[0] < CX]
            return CX - min(xs) - 4 if xs else 60
        band = ([(CX - half(y0) * s, y0 + 18 * (1 - s * s)) for s in (1, 0.6, 0, -0.6, -1)] +
                [(CX - half(y1) * s, y1 + 18 * (1 - s * s)) for s in (-1, -0.6, 0, 0.6, 1)])
        doc.poly(band, black, stroke=None)
    doc.ellipse(CX - 70, 640, 22, 70, "#ffffff", mirror=True, opacity=0.3)
    # waist and thorax
    doc.ellipse(CX, 495, 42, 34, black, OUT, OW)
    th = ellipse_pts(CX, 400, 110, 95, 40)
    doc.poly(th, shaded(doc, th, "#4a3020", 0.35, 0.45, hl=(0.5, 0.3)))
    doc.ellipse(CX, 330, 70, 22, orange, opacity=0.9)   # the orange collar
    doc.ellipse(CX - 50, 390, 14, 26, orange, mirror=True, opacity=0.9)
    # wings over the back: folded in a V along the abdomen at rest, spread wide in flight
    if fly:
        wing_specs = [((CX - 22, 400), 330, 100, 0.34), ((CX - 22, 440), 300, 60, 0.32)]
    else:
        wing_specs = [((CX - 30, 420), 430, 9, 0.16), ((CX - 30, 440), 350, 17, 0.15)]
    for (hx, hy), ln, ang, wf in wing_specs:
        while True:
            a = math.radians(ang)
            tip = (hx - math.sin(a) * ln, hy + math.cos(a) * ln)
            nx, ny = -math.cos(a), -math.sin(a)
            wd = ln * wf
            pts = bez((hx, hy), (hx + nx * wd * 1.4, hy + ny * wd * 1.4), (tip[0] + nx * wd, tip[1] + ny * wd), tip, 14)
            pts += bez(tip, (tip[0] - nx * wd * 0.8, tip[1] - ny * wd * 0.8), (hx - nx * wd * 0.6, hy - ny * wd * 0.6),
                       (hx, hy), 14)[1:]
            if min(p[0] for p in pts) >= MARGIN + 14 or ln < 100:
                break
            ln *= 0.96
        doc.poly(pts, "#fbe3a8", sw=OW * 0.5, mirror=True, opacity=0.6)
        mid = [(hx, hy), (hx + (tip[0] - hx) * 0.55 + nx * wd * 0.3, hy + (tip[1] - hy) * 0.55 + ny * wd * 0.3),
               (hx + (tip[0] - hx) * 0.85, hy + (tip[1] - hy) * 0.85)]
        doc.line(catmull(mid, 8), "#b8822a", 5, mirror=True, outline=False, opacity=0.8)
    # the big orange head with angry eyes and jaws
    doc.poly(spine([(CX - 40, 180), (CX - 55, 120), (CX - 25, 95)], 36, 14, 6), orange, mirror=True, sw=OW * 0.8)
    hd = ellipse_pts(CX, 215, 125, 100, 40)
    doc.poly(hd, shaded(doc, hd, orange, 0.4, 0.35, hl=(0.5, 0.35)))
    for k in (-1, 1):   # antennae: bent, dark
        x = CX + k * 40
        doc.line([(x, 140), (x + k * 30, 90), (x + k * 80, 60), (x + k * 110, 58)], black, 12)
    eye = ellipse_pts(CX - 88, 205, 38, 66, 30)
    doc.poly(eye, doc.radial(CX - 95, 185, 70, [(0, "#6a4a3a"), (1, "#1a0e0a")]), mirror=True, sw=OW * 0.7)
    doc.ellipse(CX - 80, 178, 10, 14, "#ffffff", mirror=True, opacity=0.85)
    # angry brows: thick dark wedges slanting down to the middle
    doc.poly([(CX - 135, 140), (CX - 35, 175), (CX - 40, 195), (CX - 132, 162)], black, sw=OW * 0.5, mirror=True)
    # ocelli and a frown of jaws
    doc.ellipse(CX, 150, 9, 9, "#3a2010")
    doc.poly([(CX - 45, 285), (CX - 10, 300), (CX - 30, 322)], "#8a4a10", sw=OW * 0.6, mirror=True)
    return doc


# ---------------------------------------------------------------- the insects

def rhino_head_horn(top, tip, w0=70, fork=None, col=None, on="head", curve=0):
    path = [(CX, top), (CX + curve, (top + tip) / 2), (CX, tip)]
    h = dict(path=path, w0=w0, w1=22, on=on)
    if fork:
        h["fork"] = fork
    if col:
        h["col"] = col
    return h


INSECTS = [
    Beetle("Kanabun", 1, head=(95, 175, 62), pron=(150, 250, 135, 0.2), ely=(235, 478, 150, 160, 0.75),
           ely_col="#3aa33c", pron_col="#44ad3e", head_col="#3a9a38", leg_col="#2d5a22", sheen=0.55,
           antenna="club"),
    Beetle("Hiratakuwa", 2, head=(330, 450, 120), pron=(430, 560, 150, 0.7), ely=(545, 985, 150, 158, 0.85),
           ely_col="#3a302c", head_col="#2e2624", leg_col="#2a2220", antenna="elbow", leg_len=1.25, sheen=0.4,
           mandible=dict(path=[(55, 40), (75, 140), (58, 250), (26, 300)], w0=58, w1=14,
                         teeth=[(0.3, 40, 20)])),
    Beetle("Hanamuguri", 1, head=(92, 172, 58), pron=(150, 250, 130, 0.45), ely=(235, 478, 148, 156, 0.7),
           ely_col="#5b5a2e", pron_col="#55582e", head_col="#4f4e28", leg_col="#3a3820", sheen=0.5,
           antenna="club",
           spots=[(0.3, 0.35, 13, "#f4f2e6"), (0.7, 0.5, 15, "#f4f2e6"), (0.45, 0.62, 11, "#f4f2e6"),
                  (0.55, 0.82, 14, "#f4f2e6"), (0.75, 0.22, 10, "#f4f2e6"), (0.25, 0.75, 10, "#f4f2e6")],
           pron_marks="spots", pron_spot_col="#f4f2e6"),
    Beetle("Nokogirikuwa", 2, head=(340, 455, 112), pron=(435, 560, 140, 0.7), ely=(545, 985, 140, 150, 0.85),
           ely_col="#8a3b1c", head_col="#7a321a", pron_col="#80351a", leg_col="#5c2a14", antenna="elbow",
           leg_len=1.25,
           mandible=dict(path=[(80, 30), (170, 130), (150, 250), (40, 310)], w0=56, w1=12,
                         teeth=[(0.5, 32, -20), (0.62, 30, -50), (0.74, 28, -80), (0.86, 26, -100)])),
    Beetle("Keshikisui", 1, head=(120, 195, 70), pron=(175, 265, 140, 0.6), ely=(250, 440, 150, 156, 0.95),
           ely_col="#242220", pron_col="#2c2926", leg_col="#4a2a18", sheen=0.45, antenna="club",
           abdomen_tip=True,
           spots=[(0.5, 0.25, 34, "#f0922a"), (0.62, 0.3, 24, "#f0922a"), (0.45, 0.7, 32, "#f0922a"),
                  (0.6, 0.75, 22, "#f0922a")]),
    Beetle("Tamamushi", 2, head=(150, 245, 80), pron=(220, 330, 118, 0.5), ely=(318, 975, 122, 126, 0.2),
           ely_col="#2fa860", pron_col="#2c9a5a", head_col="#2b9458", leg_col="#1f6a40", sheen=0.6,
           antenna="short", leg_len=1.05,
           stripes=[(0.45, 0.75, "#b43a8a")], pron_marks="rim", pron_inner="#b43a8a"),
    Beetle("Kokabuto", 1, head=(120, 200, 60), pron=(160, 270, 140, 0.25), ely=(255, 480, 150, 158, 0.85),
           ely_col="#3b2a22", head_col="#2e201a", leg_col="#2a1c16", sheen=0.45, antenna="short",
           horns=[rhino_head_horn(165, 52, w0=48, on="head")]),
    Beetle("Rurikamikiri", 2, head=(300, 390, 70), pron=(370, 470, 100, 0.5), ely=(455, 985, 112, 118, 0.7),
           ely_col="#7ec6e6", pron_col="#7ec6e6", head_col="#1f2430", leg_col="#3a6a8a", sheen=0.45,
           antenna="long", ant_col="#6ab4d8", leg_len=1.3, leg_w=13,
           bands=[(0.22, 0.32, "#1b1b24"), (0.52, 0.66, "#1b1b24"), (0.82, 0.9, "#1b1b24")],
           pron_marks="spots"),
    Beetle("Rurikuwa", 1, head=(130, 200, 75), pron=(175, 262, 122, 0.6), ely=(250, 478, 130, 138, 0.85),
           ely_col="#2a5ad0", head_col="#2448b0", pron_col="#2852c4", leg_col="#1e2e60", sheen=0.6,
           antenna="elbow",
           mandible=dict(path=[(40, 20), (60, 65), (24, 100)], w0=40, w1=12)),
    Beetle("Miyamakuwa", 2, head=(300, 440, 130), pron=(420, 550, 140, 0.6), ely=(535, 985, 142, 150, 0.85),
           ely_col="#8a6234", head_col="#6e4a26", pron_col="#7a5430", leg_col="#4a3018", antenna="elbow",
           leg_len=1.25, ears=True, sheen=0.5,
           mandible=dict(path=[(70, 40), (130, 150), (100, 225), (58, 262)], w0=60, w1=18,
                         teeth=[(0.55, 32, -10), (0.72, 28, -40)], fork=[(50, 265, 40, -10)])),
    Beetle("Kabutomushi", 2, head=(360, 450, 78), pron=(390, 560, 160, 0.45), ely=(545, 985, 160, 166, 0.85),
           ely_col="#6a2e16", pron_col="#5e2812", head_col="#4a200e", leg_col="#3a1a0c", sheen=0.5,
           antenna="short", leg_len=1.15,
           horns=[rhino_head_horn(420, 90, w0=80, fork=[(55, 35, 28)], on="head"),
                  dict(path=[(CX, 430), (CX, 380)], w0=50, w1=22, fork=[(28, 50, 18)])]),
    Beetle("Ookuwa", 2, head=(330, 450, 125), pron=(430, 565, 150, 0.7), ely=(550, 985, 148, 154, 0.9),
           ely_col="#262222", head_col="#1e1a1a", leg_col="#1c1818", antenna="elbow", leg_len=1.2, sheen=0.35,
           mandible=dict(path=[(70, 40), (120, 150), (90, 240), (34, 270)], w0=78, w1=16, bulge=10,
                         teeth=[(0.42, 55, -5)])),
    Beetle("Grantshiro", 2, head=(330, 430, 70), pron=(380, 560, 165, 0.35), ely=(545, 985, 162, 170, 0.85),
           ely_col="#d8d2b4", pron_col="#c8c2a0", head_col="#2a2220", leg_col="#2a2220", sheen=0.35,
           antenna="short", leg_len=1.1,
           spots=[(0.3, 0.25, 16, "#2a2420"), (0.65, 0.4, 20, "#2a2420"), (0.4, 0.58, 14, "#2a2420"),
                  (0.72, 0.75, 17, "#2a2420"), (0.35, 0.86, 12, "#2a2420")],
           horns=[rhino_head_horn(400, 150, w0=60, col="#2a2220", on="head", fork=[(30, 40, 16)]),
                  dict(path=[(CX, 440), (CX, 260), (CX, 70)], w0=76, w1=20, col="#2a2220",
                       teeth=[(0.55, 46, 150, 24)], pair=False),
                  dict(path=[(CX - 95, 420), (CX - 110, 370)], w0=40, w1=14, col="#2a2220", pair=True)]),
    Beetle("Gohontuno", 2, head=(360, 450, 70), pron=(390, 565, 160, 0.4), ely=(550, 985, 158, 166, 0.85),
           ely_col="#c89a48", pron_col="#2a201c", head_col="#2a201c", leg_col="#2a201c", sheen=0.45,
           antenna="short", leg_len=1.1,
           horns=[rhino_head_horn(420, 140, w0=56, on="head", col="#2a201c", curve=0),
                  dict(path=[(CX - 100, 440), (CX - 130, 320), (CX - 95, 200)], w0=58, w1=18, col="#2a201c",
                       pair=True),
                  dict(path=[(CX - 45, 420), (CX - 48, 350)], w0=36, w1=14, col="#2a201c", pair=True)]),
    Beetle("HerculesOrg", 3, head=(760, 850, 72), pron=(790, 970, 170, 0.4), ely=(955, 1500, 172, 182, 0.85),
           ely_col="#b6a04a", pron_col="#201a18", head_col="#201a18", leg_col="#201a18", sheen=0.45,
           antenna="short", leg_len=1.25,
           spots=[(0.35, 0.2, 18, "#2a2420"), (0.7, 0.35, 22, "#2a2420"), (0.4, 0.52, 16, "#2a2420"),
                  (0.65, 0.68, 20, "#2a2420"), (0.3, 0.8, 14, "#2a2420"), (0.62, 0.88, 13, "#2a2420")],
           horns=[rhino_head_horn(820, 300, w0=64, on="head", col="#201a18"),
                  dict(path=[(CX, 840), (CX, 500), (CX, 120), (CX, 50)], w0=84, w1=24, col="#201a18",
                       teeth=[(0.52, 40, 160, 26), (0.7, 34, 165, 22)], hair=(0.1, 0.72))]),
    Beetle("Goliathus", 2, head=(320, 430, 80), pron=(400, 590, 168, 0.3), ely=(575, 985, 170, 178, 0.9),
           ely_col="#4a3224", pron_col="#f2efe4", head_col="#1e1a18", leg_col="#1e1a18", sheen=0.35,
           antenna="club", leg_len=1.2, pron_marks="stripes",
           stripes=[(0.62, 0.8, "#f2efe4")],
           spots=[(0.4, 0.15, 18, "#f2efe4"), (0.45, 0.45, 14, "#f2efe4"), (0.35, 0.75, 16, "#f2efe4")],
           horns=[dict(path=[(CX, 380), (CX, 270)], w0=54, w1=26, col="#1e1a18", on="head",
                       fork=[(50, 55, 22)])]),
    Beetle("Nijiirokuwa", 2, head=(330, 445, 110), pron=(425, 560, 140, 0.7), ely=(545, 985, 142, 150, 0.85),
           ely_col="#3ab070", pron_col="#d07a2a", head_col="#b0462a", leg_col="#5a3a6a", antenna="elbow",
           leg_len=1.2, sheen=0.6,
           stripes=[(0.05, 0.35, "#c0a030"), (0.65, 0.98, "#7a4ab0")],
           mandible=dict(path=[(55, 30), (80, 120), (110, 210), (150, 260)], w0=52, w1=16,
                         col="#b0462a", teeth=[(0.45, 26, 10)])),
    Beetle("Oogononikuwa", 2, head=(350, 465, 125), pron=(440, 570, 146, 0.7), ely=(555, 985, 150, 156, 0.9),
           ely_col="#e8bf38", pron_col="#e0b030", head_col="#2a221c", leg_col="#2a221c", antenna="elbow",
           leg_len=1.2, sheen=0.55, pron_marks="rim", pron_inner="#f0cc4a",
           mandible=dict(path=[(70, 30), (130, 110), (100, 190), (40, 215)], w0=66, w1=16, bulge=8,
                         col="#2a221c", teeth=[(0.5, 36, -20)])),
    Beetle("HerculesBlue", 3, head=(760, 850, 72), pron=(790, 970, 170, 0.4), ely=(955, 1500, 172, 182, 0.85),
           ely_col="#8ec8da", pron_col="#201a18", head_col="#201a18", leg_col="#201a18", sheen=0.45,
           antenna="short", leg_len=1.25,
           spots=[(0.35, 0.2, 16, "#24303a"), (0.7, 0.35, 18, "#24303a"), (0.4, 0.52, 14, "#24303a"),
                  (0.65, 0.68, 16, "#24303a"), (0.3, 0.82, 12, "#24303a")],
           horns=[rhino_head_horn(820, 320, w0=64, on="head", col="#201a18"),
                  dict(path=[(CX, 840), (CX, 500), (CX, 120), (CX, 50)], w0=84, w1=24, col="#201a18",
                       teeth=[(0.5, 44, 155, 28), (0.66, 36, 160, 24), (0.8, 28, 165, 18)], hair=(0.1, 0.8))]),
    Beetle("Caucasus", 2, head=(380, 460, 68), pron=(400, 570, 165, 0.4), ely=(555, 985, 165, 172, 0.85),
           ely_col="#3c4430", pron_col="#24282a", head_col="#202224", leg_col="#1e2020", sheen=0.55,
           antenna="short", leg_len=1.1,
           horns=[rhino_head_horn(430, 170, w0=60, on="head", col="#2a2e2a", fork=[(26, 50, 16)]),
                  dict(path=[(CX - 130, 450), (CX - 175, 300), (CX - 140, 150), (CX - 70, 70)], w0=62, w1=18,
                       col="#24282a", pair=True, teeth=[(0.4, 26, 10, 18)])]),
]


def insect_names():
    return [b.name for b in INSECTS] + ["BigBee"]


# ---------------------------------------------------------------- floor panels

def panel_mitsu():
    """A walkable cell: soft leaf-green tile with a light inner edge so the grid reads."""
    doc = Doc(CELL, CELL, "PanelMitsu")
    fill = doc.radial(200, 170, 420, [(0, "#c9e88a"), (0.6, "#9fd060"), (1, "#7cb648")])
    doc.raw('<rect x="0" y="0" width="512" height="512" fill="#5c8c34"/>')
    doc.raw('<rect x="10" y="10" width="492" height="492" rx="46" ry="46" fill="%s" stroke="#e8f6c4" '
            'stroke-width="10" stroke-opacity="0.8"/>' % fill)
    # a few soft leaf veins and tufts
    for x, y, a, s in ((140, 150, -25, 1.0), (360, 330, 30, 0.9), (340, 130, 10, 0.7), (150, 380, -40, 0.8)):
        doc.raw('<g transform="translate(%d %d) rotate(%d) scale(%.2f)">'
                '<path d="M-60 0 Q0 -34 60 0 Q0 34 -60 0 Z" fill="#b6dc78" opacity="0.7"/>'
                '<path d="M-55 0 L55 0" stroke="#8cc056" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
                '</g>' % (x, y, a, s))
    doc.raw('<ellipse cx="170" cy="120" rx="90" ry="34" fill="#ffffff" opacity="0.18"/>')
    return doc


def panel_block():
    """A blocked cell: a grey stone in a dark frame, clearly not walkable."""
    doc = Doc(CELL, CELL, "PanelBlock")
    doc.raw('<rect x="0" y="0" width="512" height="512" fill="#4a4038"/>')
    doc.raw('<rect x="10" y="10" width="492" height="492" rx="40" ry="40" fill="#6a5e52"/>')
    stone = [(90, 170), (150, 80), (300, 60), (420, 120), (460, 260), (420, 410), (290, 460), (140, 440),
             (60, 320)]
    st = catmull(stone + [stone[0]], 8)
    fill = doc.radial(210, 170, 360, [(0, "#d8d4cc"), (0.55, "#a8a29a"), (1, "#76706a")])
    doc.raw('<path d="%s" fill="#3a342e" opacity="0.45" transform="translate(14 18)"/>' % d_of(st))
    doc.poly(st, fill, stroke="#2e2824", sw=OW)
    # cracks and a shine
    doc.raw('<path d="M250 70 L230 160 L270 220 L240 300" fill="none" stroke="#5a544e" stroke-width="10" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    doc.raw('<path d="M370 330 L320 360 L330 410" fill="none" stroke="#5a544e" stroke-width="8" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    doc.raw('<ellipse cx="190" cy="160" rx="70" ry="30" fill="#ffffff" opacity="0.35" '
            'transform="rotate(-25 190 160)"/>')
    return doc


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites"))
    args = ap.parse_args()
    ins = os.path.join(args.out, "Insects")
    com = os.path.join(args.out, "Common")
    os.makedirs(ins, exist_ok=True)
    os.makedirs(com, exist_ok=True)
    docs = []
    for b in INSECTS:
        for fly in (False, True):
            docs.append((ins, draw_beetle(b, fly)))
    for fly in (False, True):
        docs.append((ins, draw_hornet(fly)))
    docs += [(com, panel_mitsu()), (com, panel_block())]
    problems = [m for m in (doc.check() for _, doc in docs) if m]
    for m in problems:
        print(m, file=sys.stderr)
    for folder, doc in docs:
        with open(os.path.join(folder, doc.name + ".svg"), "w", encoding="utf-8") as f:
            f.write(doc.svg())
    print("wrote %d sprites" % len(docs), file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
