#!/usr/bin/env python3
"""Checks the sprites the way the game draws them (SDL2_image's nanosvg).

For every resource path the game loads it checks that a file exists, that it
rasterises at its own size, that it is not blank, and, for pictures that are
meant to stand free of their box, that nothing touches the box's edge (a
drawing cut off by its viewBox).

Usage: tools/assets/check_sprites.py [ASSETS_SPRITES_DIR]
Exit status 1 when any check fails.
"""
import ctypes
import os
import re
import sys

img = ctypes.CDLL("libSDL2_image-2.0.so.0")
sdl = ctypes.CDLL("libSDL2-2.0.so.0")


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


SP = ctypes.POINTER(Surface)
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
sdl.SDL_ConvertSurfaceFormat.restype = SP
sdl.SDL_ConvertSurfaceFormat.argtypes = [SP, ctypes.c_uint32, ctypes.c_uint32]
sdl.SDL_FreeSurface.argtypes = [SP]
sdl.SDL_GetError.restype = ctypes.c_char_p
img.IMG_LoadSizedSVG_RW.restype = SP
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_Load.restype = SP
img.IMG_Load.argtypes = [ctypes.c_char_p]
RGBA32 = 0x16762004   # bytes R, G, B, A in memory on a little-endian machine

# Every sprite path the game names, without extension, and its size in reference pixels.
SIZES = {
    "PickupOpen": (600, 1200), "PickupClose": (600, 1200), "PickupTap": (600, 1200),
    "HandTapOff": (200, 200), "HandTapOn": (200, 200),
    "KenBoy/KenBoyTanoshi2": (400, 400), "KenBoy/KenBoyYorokobi2": (400, 400), "KenBoy/KenBoyKanashi2": (400, 400),
    "Puzzle/CoinGold": (128, 128), "Puzzle/CoinSilver": (128, 128), "Puzzle/CoinBronze": (128, 128),
    "Puzzle/Bomb": (256, 256), "Puzzle/BombBreak1": (256, 256), "Puzzle/BombBreak2": (256, 256),
    "Puzzle/ComboIcon": (256, 256), "Puzzle/PenaltyTime": (256, 256),
    "Puzzle/Count1": (320, 400), "Puzzle/Count2": (320, 400), "Puzzle/Count3": (320, 400),
    "Puzzle/CountStart": (400, 400), "Puzzle/EfcGet": (300, 300), "Puzzle/Cage": (500, 500),
    "Score/ScoreLightEff0": (120, 120), "Score/ScoreLightEff1": (120, 120),
    "Home/BackGround": (1600, 2400), "Title/TitleLogo": (900, 640),
    "Title/TitleBackGround": (1600, 2400),
    "UI/Window": (960, 1200), "UI/ButtonGreen": (480, 160), "UI/ButtonOrange": (480, 160),
    "UI/ButtonBlue": (480, 160), "UI/ButtonClose": (120, 120), "UI/IconCoin": (96, 96),
    "UI/ImageNotice": (64, 64), "UI/Balloon": (600, 300), "UI/Header": (1080, 240), "UI/HomeHeader": (1080, 150), "UI/CoinPlate": (440, 104), "UI/Loading": (200, 200),
    "UI/TimerBar": (600, 60), "UI/TimerBarFrame": (600, 60), "UI/BookFrame": (220, 220),
    "UI/BookSelect": (224, 224), "UI/BookNotice": (112, 56), "UI/BookViewBack": (860, 600),
    "UI/BookInfoBack": (860, 560), "UI/BookShelf": (900, 250),
    "UI/SliderHandle": (80, 80), "UI/ToggleOn": (160, 80), "UI/ToggleOff": (160, 80),
    "kvl_HPFeature": (1024, 500),
}
SIZES.update({"Home/Tree%d" % r: (1080, 1400) for r in range(11)})
SIZES.update({"UI/Icon" + n: (160, 160) for n in ("Upgrade", "Libraly", "Score", "Settings", "HowTo", "Refresh",
                                                   "Gift", "Share", "Mail", "Review")})
# Pictures that fill their box on purpose (backgrounds, bars running off the screen's sides).
FULL_BLEED = {"Home/BackGround", "Title/TitleBackGround", "UI/Header", "UI/HomeHeader", "kvl_HPFeature"} | {"Home/Tree%d" % r for r in range(11)}
# The boy is a bust: his shoulders run out of the picture at the bottom.
OPEN_SIDES = {"KenBoy/KenBoyTanoshi2": {"bottom"}, "KenBoy/KenBoyYorokobi2": {"bottom"},
              "KenBoy/KenBoyKanashi2": {"bottom"}}


def rasterise(path):
    if path.endswith(".svg"):
        text = open(path, encoding="utf-8").read()
        m = re.search(r'viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)', text)
        if not m:
            return None, "no viewBox"
        w, h = int(float(m.group(1))), int(float(m.group(2)))
        s = img.IMG_LoadSizedSVG_RW(sdl.SDL_RWFromFile(path.encode(), b"rb"), w, h)
    else:
        s = img.IMG_Load(path.encode())
    if not s:
        return None, sdl.SDL_GetError().decode()
    c = sdl.SDL_ConvertSurfaceFormat(s, RGBA32, 0)
    sdl.SDL_FreeSurface(s)
    return c, None


def alpha_at(s, x, y):
    return ctypes.cast(s.contents.pixels + y * s.contents.pitch + x * 4 + 3, ctypes.POINTER(ctypes.c_uint8))[0]


def problems_of(name, path):
    s, err = rasterise(path)
    if s is None:
        return ["does not load: %s" % err]
    out = []
    w, h = s.contents.w, s.contents.h
    want = SIZES[name]
    if (w, h) != want:
        out.append("is %d x %d, wanted %d x %d" % (w, h, want[0], want[1]))
    inside = sum(1 for y in range(0, h, 4) for x in range(0, w, 4) if alpha_at(s, x, y) > 128)
    if inside * 16 < w * h * 0.05:
        out.append("is nearly blank (%d sampled pixels drawn)" % inside)
    if name not in FULL_BLEED:
        sides = {"top": [(x, 0) for x in range(w)], "bottom": [(x, h - 1) for x in range(w)],
                 "left": [(0, y) for y in range(h)], "right": [(w - 1, y) for y in range(h)]}
        for side, edge in sides.items():
            cut = sum(1 for x, y in edge if alpha_at(s, x, y) > 64)
            if cut and side not in OPEN_SIDES.get(name, ()):
                out.append("touches the %s edge of its box at %d pixels (cut off?)" % (side, cut))
    sdl.SDL_FreeSurface(s)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                               "Sprites")
    failed = 0
    for name in sorted(SIZES):
        path = next((os.path.join(root, name + ext) for ext in (".svg", ".png")
                     if os.path.exists(os.path.join(root, name + ext))), None)
        found = ["is missing"] if path is None else problems_of(name, path)
        for p in found:
            print("Sprites/%s %s" % (name, p))
        failed += bool(found)
    print("%d of %d sprites checked have problems" % (failed, len(SIZES)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
