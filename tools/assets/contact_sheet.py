#!/usr/bin/env python3
"""Lays sprites out on one PNG for review, each rasterised by SDL2_image (the
game's own SVG renderer) at its own size times SCALE, on a checkerboard so
transparent parts show.

Usage: tools/assets/contact_sheet.py OUT.png SCALE WIDTH_PX file.svg|file.png...
"""
import ctypes
import sys

img = ctypes.CDLL("libSDL2_image-2.0.so.0")
sdl = ctypes.CDLL("libSDL2-2.0.so.0")


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int)]


SP = ctypes.POINTER(Surface)
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
sdl.SDL_CreateRGBSurfaceWithFormat.restype = SP
sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                               ctypes.c_uint32]
sdl.SDL_FillRect.argtypes = [SP, ctypes.POINTER(Rect), ctypes.c_uint32]
sdl.SDL_UpperBlitScaled.argtypes = [SP, ctypes.POINTER(Rect), SP, ctypes.POINTER(Rect)]
sdl.SDL_FreeSurface.argtypes = [SP]
sdl.SDL_GetError.restype = ctypes.c_char_p
img.IMG_LoadSizedSVG_RW.restype = SP
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_Load.restype = SP
img.IMG_Load.argtypes = [ctypes.c_char_p]
img.IMG_SavePNG.argtypes = [SP, ctypes.c_char_p]
RGBA32 = 0x16762004   # SDL_PIXELFORMAT_ABGR8888, byte order R G B A on little-endian


def load(path, scale):
    import re
    if path.endswith(".svg"):
        text = open(path, encoding="utf-8").read()
        m = re.search(r'viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)', text)
        w, h = float(m.group(1)), float(m.group(2))
        s = img.IMG_LoadSizedSVG_RW(sdl.SDL_RWFromFile(path.encode(), b"rb"), max(1, int(w * scale)),
                                    max(1, int(h * scale)))
    else:
        s = img.IMG_Load(path.encode())
    if not s:
        raise SystemExit("%s: %s" % (path, sdl.SDL_GetError().decode()))
    return s


def main():
    out, scale, width = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    surfs = [load(p, scale) for p in sys.argv[4:]]
    pad = 8
    x = y = pad
    row_h = 0
    places = []
    for path, s in zip(sys.argv[4:], surfs):
        w, h = s.contents.w, s.contents.h
        if not path.endswith(".svg"):
            w, h = max(1, int(w * scale)), max(1, int(h * scale))
        if x + w + pad > width and x > pad:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((x, y, w, h))
        x += w + pad
        row_h = max(row_h, h)
    height = y + row_h + pad
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, RGBA32)
    sdl.SDL_FillRect(sheet, None, 0xff8aa078)
    for cy in range(0, height, 16):   # checkerboard
        for cx in range((cy // 16) % 2 * 16, width, 32):
            sdl.SDL_FillRect(sheet, ctypes.byref(Rect(cx, cy, 16, 16)), 0xff7a9068)
    for s, (px, py, w, h) in zip(surfs, places):
        sdl.SDL_UpperBlitScaled(s, None, sheet, ctypes.byref(Rect(px, py, w, h)))
        sdl.SDL_FreeSurface(s)
    img.IMG_SavePNG(sheet, out.encode())


if __name__ == "__main__":
    main()
