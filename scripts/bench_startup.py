#!/usr/bin/env python3
"""Start-up, peak memory and software-render cost of the game against the bare
SDL2 program (bench/sdl_baseline.c), as scripts/bench prints them.

    bench_startup.py BUILD_DIR        (under a display: scripts/bench runs it in xvfb-run)

Each pair runs the game and the bare program in turn, POPURINO_BENCH_PAIRS times
(default 11); the medians are printed. Wall time is from the start of the
process to its end, peak memory its maximum resident set.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
pairs = int(os.environ.get("POPURINO_BENCH_PAIRS", "11"))
game = os.path.join(build, "popurino")
baseline = os.path.join(build, "sdl_baseline")
render = os.path.join(build, "startup_render")
replay = os.path.join(os.path.dirname(__file__), "..", "bench", "title-tap.replay")
GOAL_FRAME_MS = 1000 / 30


def run(cmd, env):
    """Wall seconds and peak resident MiB of one run."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"bench: {' '.join(cmd)} failed ({status})")
    return wall, usage.ru_maxrss / 1024


def pair(label, game_cmd, env, goal):
    """Runs the game and the bare program in turn; prints one row each for time and memory."""
    g_wall, g_mem, b_wall, b_mem = [], [], [], []
    base_env = dict(env)
    for _ in range(pairs):
        data = tempfile.mkdtemp(prefix="popurino-bench-")
        try:
            w, m = run(game_cmd + ["--data-dir", data], env)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        g_wall.append(w)
        g_mem.append(m)
        w, m = run([baseline], base_env)
        b_wall.append(w)
        b_mem.append(m)
    gw, bw = statistics.median(g_wall), statistics.median(b_wall)
    gm, bm = statistics.median(g_mem), statistics.median(b_mem)
    rows.append((f"{label}, wall", f"{gw:.3f} s", f"{bw:.3f} s", gw / bw, goal[0]))
    rows.append((f"{label}, peak memory", f"{gm:.1f} MiB", f"{bm:.1f} MiB", gm / bm, goal[1]))


def verdict(ratio, goal):
    return "met" if ratio <= goal else "not met"


rows = []
headless = dict(os.environ, SDL_AUDIODRIVER="dummy")
dummy = dict(headless, SDL_VIDEODRIVER="dummy")
# Headless: from the start through the title, tapped as soon as it waits for
# the tap, to the first frame of the home scene. The bare program runs on SDL's
# dummy video driver (no display).
pair("headless, start to the first home frame",
     [game, "--headless", "--replay", replay, "--frames", "65"], dummy, (1.5, 1.3))
pair("window under Xvfb, to the first frame", [game, "--frames", "1"], headless, (1.3, 1.3))

print(f"Start-up and memory, median of {pairs} runs of each, in turn:")
print()
print("| what | the game | bare SDL2 | ratio | goal |")
print("|---|---|---|---|---|")
for what, g, b, ratio, goal in rows:
    print(f"| {what} | {g} | {b} | {ratio:.2f} | ≤ {goal} ({verdict(ratio, goal)}) |")
print()

# Drawing: the software renderer at 1080 x 1920, offscreen.
copy = subprocess.run([baseline, "--copy", "200"], env=dummy, check=True, capture_output=True, text=True).stdout
copy_ms = float(copy.split(":")[1].split()[0])
frames = subprocess.run([render], env=dummy, check=True, capture_output=True, text=True).stdout
costs, redrawn, worst_at = {}, {}, "?"
for line in frames.splitlines():
    if line.startswith("cost "):
        _, key, ms = line.split()
        costs[key] = float(ms)
    elif line.startswith("redrawn "):
        _, key, share = line.split()
        redrawn[key] = float(share)
    elif line.startswith("worst_at "):
        worst_at = line[len("worst_at "):]
print("Software-rendered frames (1080 x 1920), median drawing time per frame:")
print()
print("| frame | drawing | / one full-screen opaque copy | screen drawn again | goal |")
print("|---|---|---|---|---|")
print(f"| one full-screen opaque copy (the bare program) | {copy_ms:.2f} ms | 1.00 | | |")
for key, label, goal in (("home", "home screen, 11 × 11 board, 121 insects flying in", None),
                         ("home_plain", "home screen, 11 × 11 board, flying in, savings off", None),
                         ("home_rest", "home screen, 11 × 11 board, at rest", None),
                         ("home_rest_plain", "home screen, 11 × 11 board, at rest, savings off", None),
                         ("play", "stage in play, 11 × 11 board", 1.5),
                         ("play_plain", "stage in play, 11 × 11 board, savings off", None)):
    ratio = costs[key] / copy_ms
    g = f"≤ {goal} ({verdict(ratio, goal)})" if goal else ""
    share = f"{100 * redrawn[key]:.0f} %" if key in redrawn else "100 %"
    print(f"| {label} | {costs[key]:.2f} ms | {ratio:.2f} | {share} | {g} |")
print()
worst = costs["worst_after_title"]
print(f"Through the tutorial stage (every frame drawn, update and drawing together, at 30 frames a second): first frame "
      f"{costs['first_frame']:.1f} ms; slowest frame after the title {worst:.1f} ms "
      f"(goal ≤ {GOAL_FRAME_MS:.1f} ms: {verdict(worst, GOAL_FRAME_MS)}), at {worst_at}")
