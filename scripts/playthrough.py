#!/usr/bin/env python3
"""Plays the game from outside through its automation protocol, as a player would.

Starts `popurino --automation` on a data folder, taps through the title, plays
the tutorial stage, takes the rank-up the tutorial teaches, then plays stages
(catching what can be caught, pushing what can only be pushed), buying every
rank-up it can afford. It prints one line per stage and exits non-zero when the
game stops answering, a stage never ends, or the game logs a missing handler or
resource.

Usage: scripts/playthrough.py BINARY DATA_DIR [--stages N] [--seed S]
       [--screenshots DIR] [--screen WxH]
"""
import argparse
import json
import os
import subprocess
import sys

HOME = "Canvas/ObjHomeUI/"
GAME = "Canvas/ObjGameUI/"


class Game:
    def __init__(self, binary, data_dir, seed, screen, extra_args=()):
        args = [binary, "--automation", "--data-dir", data_dir, "--verbose"]
        if seed is not None:
            args += ["--seed", str(seed)]
        if screen:
            args += ["--screen", screen]
        args += list(extra_args)
        self.log_path = os.path.join(data_dir, "playthrough.log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True, encoding="utf-8")

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise SystemExit("the game stopped answering after: " + line)
        return json.loads(answer)

    def frames(self, n):
        return self.cmd("frames %d" % n)

    def state(self):
        return self.cmd("state")

    def click(self, path):
        return self.cmd("click " + path).get("ok", False)

    def tap(self, x, y):
        self.cmd("tap %d %d" % (round(x), round(y)))

    def close(self):
        try:
            self.cmd("quit")
        except (SystemExit, BrokenPipeError):
            pass
        self.proc.wait(timeout=10)
        self.log.close()


def ui_paths(state):
    return {u["path"] for u in state.get("ui", [])}


def first_present(state, *paths):
    present = ui_paths(state)
    for p in paths:
        if p in present:
            return p
    return None


def choose_tap(board):
    resting = [i for i in board.get("insects", []) if i.get("state") == 20 and i.get("screen")]
    for key in ("catchable", "pushable"):
        for ins in resting:
            if ins.get(key):
                return ins
    return None


def close_home_windows(game, state):
    """Closes whatever home window is open; True when one was closed."""
    closers = [HOME + p for p in (
        "UpgradeMask/RankupMask", "UpgradeMask/RankupNgMask/PanelBoard/BtnClose",
        "UpgradeMask/PanelWindow/BtnClose", "LibralyMask/PanelWindow/BtnClose",
        "ScoreRankingMask/BtnClose", "HowtoMask/PanelWindow/BtnClose",
        "SettingsMask/PanelWindow/BtnClose", "RefreshMask/PanelBoard/BtnClose",
        "AddCoinMask/PanelBoard/BtnClose")]
    path = first_present(state, *closers)
    if path:
        game.click(path)
        game.frames(20)
        return True
    return False


def try_rank_up(game, state):
    save = state["saveData"]
    game.click(HOME + "HomeMain/ButtonUpgrade")
    game.frames(10)
    before = save["treeRank"]
    game.click(HOME + "UpgradeMask/PanelWindow/ButtonUpgrade")
    game.frames(30)
    after = game.state()
    ranked = after["saveData"]["treeRank"] > before
    # The result closes with a tap once its short delay has passed.
    game.frames(20)
    game.tap(540, 960)
    game.frames(10)
    for _ in range(4):
        if not close_home_windows(game, game.state()):
            break
    return ranked


def play(args):
    os.makedirs(args.data_dir, exist_ok=True)
    game = Game(args.binary, args.data_dir, args.seed, args.screen)
    stages = 0
    shots = 0
    stage_frames = 0
    last_scene = None
    try:
        for _ in range(200000):
            s = game.state()
            scene = s.get("scene")
            st = s.get("stateScene")
            if scene != "HomeScene" or st is None:
                if not game.click("Canvas/PanelSafeArea/PanelTitleUI"):
                    game.frames(15)
                continue
            if st != last_scene and args.screenshots and shots < 400:
                game.cmd("screenshot %s/%04d-%d.png" % (args.screenshots, shots, st))
                shots += 1
            last_scene = st
            save = s["saveData"]
            if st == 100:
                if stages >= args.stages:
                    break
                if close_home_windows(game, s):
                    continue
                if save["tutorialState"] == 100:
                    if not try_rank_up(game, s):
                        raise SystemExit("the tutorial's rank-up did not happen")
                    game.frames(90)
                    continue
                if save["tutorialState"] >= 1000 and try_rank_up(game, s):
                    print("rank-up to %d, %d coins left" % (game.state()["saveData"]["treeRank"],
                                                           game.state()["saveData"]["beetleCoin"]), flush=True)
                    game.frames(90)
                    continue
                game.click(HOME + "HomeMain/ButtonPuzzleStart")
                game.frames(10)
                stage_frames = 0
            elif st == 1100:
                ins = choose_tap(s["board"])
                if ins:
                    game.tap(*ins["screen"])
                    game.frames(8)
                else:
                    game.frames(5)
                stage_frames += 10
                if stage_frames > 30 * 600:
                    raise SystemExit("a stage did not end in 10 minutes of play")
            elif st == 1150:
                game.click(GAME + "PanelMaskComfirmReward/PanelBoard/BtnRewardCancel")
                game.frames(10)
            elif st in (1310, 1410):
                won = st == 1410
                game.frames(30)
                game.click(GAME + ("PanelMaskResultS" if won else "PanelMaskResultF") + "/PanelTitle/BtnBackHome")
                game.frames(10)
                stages += 1
                after = game.state()["saveData"]
                print("stage %d %s: rank %d, coins %d, tutorial %d, book %d kinds" % (
                    stages, "won" if won else "lost", after["treeRank"], after["beetleCoin"],
                    after["tutorialState"], sum(1 for e in after["lib"] if e["catchCount"] > 0)), flush=True)
            elif st == 1355:
                game.frames(20)
                game.click(GAME + "ScoreResult/BtnClose")
                game.frames(10)
            else:
                game.frames(10)
    finally:
        game.close()
    bad = [line for line in open(game.log_path, encoding="utf-8", errors="replace")
           if "not found" in line or "ERROR" in line]
    if bad:
        print("log lines that say something is missing or wrong:", *bad[:20], sep="\n  ")
        return 1
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("binary")
    p.add_argument("data_dir")
    p.add_argument("--stages", type=int, default=3)
    p.add_argument("--seed", type=int)
    p.add_argument("--screen")
    p.add_argument("--screenshots")
    args = p.parse_args()
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    sys.exit(play(args))


if __name__ == "__main__":
    main()
