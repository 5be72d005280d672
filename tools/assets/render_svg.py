#!/usr/bin/env python3
"""Rasterises SVG files with SDL2_image (the same nanosvg renderer the game
uses), so a sprite is checked the way it will really be drawn.

Usage: tools/assets/render_svg.py OUT_DIR HEIGHT_PX file.svg...
Writes OUT_DIR/<name>.png, HEIGHT_PX tall (width follows the aspect ratio).
"""
import ctypes
import os
import re
import sys

img = ctypes.CDLL("libSDL2_image-2.0.so.0")
sdl = ctypes.CDLL("libSDL2-2.0.so.0")
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
sdl.SDL_GetError.restype = ctypes.c_char_p
img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]


def render(path, out, height):
    text = open(path, encoding="utf-8").read()
    m = re.search(r'viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)', text)
    w, h = float(m.group(1)), float(m.group(2))
    rw = sdl.SDL_RWFromFile(path.encode(), b"rb")
    surf = img.IMG_LoadSizedSVG_RW(rw, int(round(height * w / h)), height)
    if not surf:
        raise SystemExit("%s: %s" % (path, sdl.SDL_GetError().decode()))
    img.IMG_SavePNG(surf, out.encode())
    sdl.SDL_FreeSurface(surf)


def main():
    out_dir, height = sys.argv[1], int(sys.argv[2])
    os.makedirs(out_dir, exist_ok=True)
    for path in sys.argv[3:]:
        name = os.path.splitext(os.path.basename(path))[0]
        render(path, os.path.join(out_dir, name + ".png"), height)


if __name__ == "__main__":
    main()
