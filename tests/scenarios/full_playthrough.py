#!/usr/bin/env python3
"""Plays the game from a fresh data folder as an outside client would, checking
what the automation state shows along the way, then reads the save file back and
checks it against what was played:

  the title (Escape does nothing there), the tutorial stage and its rank-up;
  every home window opened and closed (by its button or by Escape); the gift;
  the board refreshed from its window; five generated stages: catches and a
  push, an escape, a time-out with the continue, a time-out without it, and a
  stage paused by a lost focus with the in-play help closed by Escape; the clock
  moved an hour on (a new board); the save file decrypted and compared.

Usage: full_playthrough.py BINARY [--seed S] [--keep DIR]
"""
import argparse
import json
import shutil
import sys
import tempfile

import driver
from driver import GAME, HOME, Failure, check

HORNET = 200


def title(p):
    s = p.state()
    check(s["scene"] == "TitleScene", "the game did not open at the title: %s" % s["scene"])
    p.frames(40)
    # Escape at the title opens and quits nothing.
    p.ok("key escape")
    p.frames(2)
    check(p.state()["scene"] == "TitleScene", "Escape left the title")
    # The title reads any tap itself: its panel is no button.
    answer = p.ok("click " + driver.TITLE_PANEL)
    check(not answer["handler"], "the title panel claims a click handler")
    s = p.wait_for(driver.HOME_IDLE, limit=200)
    check(s["saveData"]["tutorialState"] == 0, "a fresh save starts the tutorial")
    return s


def tutorial(p, played):
    s = p.start_stage()
    board = s["board"]
    check(board["n"] == 4, "the tutorial board is 4 x 4, not %d" % board["n"])
    check(board["blocked"], "the tutorial board shows no blocked cells")
    taken = {tuple(c) for i in board["insects"] for c in i["cells"]}
    check(not taken & {tuple(c) for c in board["blocked"]}, "an insect stands on a blocked cell")
    result, stage, taps, _ = p.play_until_result(driver.catch_first)
    check(result == driver.RESULT_SUCCESS, "the tutorial was not won")
    check(stage["catches"] == stage["put"] == len(board["insects"]), "tutorial catches: %s" % stage)
    played.append((result, stage))
    s = p.back_home(result)
    check(s["saveData"]["tutorialState"] == 100, "after the tutorial the rank-up is taught")
    # The first rank-up: the tutorial's coins pay for it.
    check(p.rank_up() == 1, "the first rank-up reached another rank")
    s = p.wait_for(driver.HOME_IDLE)
    check(s["saveData"]["tutorialState"] == 1000, "the tutorial did not end with the rank-up")


def home_windows(p):
    # Each window by its close button, then by Escape; the upgrade window last,
    # with the shortfall panel over it (Escape closes the panel, then the window).
    for by_escape in (False, True):
        for name in ("score", "howto", "settings", "book", "refresh", "gift", "upgrade"):
            p.open_window(name)
            p.close_window(name, by_escape)
            check(p.scene_state() == driver.HOME_IDLE, "closing %s left the idle screen" % name)
    # Nothing open: Escape changes nothing.
    p.ok("key escape")
    p.frames(5)
    check(p.scene_state() == driver.HOME_IDLE, "Escape on the bare home screen changed the state")

    # Too few coins for the next rank: the shortfall panel opens over the upgrade
    # window; Escape closes the panel first, then the window.
    check(p.state()["saveData"]["beetleCoin"] < 800, "enough coins for rank 2 already")
    p.open_window("upgrade")
    p.click_ok(HOME + "UpgradeMask/PanelWindow/ButtonUpgrade")
    p.frames(10)
    check(p.visible(HOME + "UpgradeMask/RankupNgMask"), "no shortfall panel")
    p.ok("key escape")
    p.frames(10)
    check(not p.visible(HOME + "UpgradeMask/RankupNgMask") and p.visible(HOME + "UpgradeMask"),
          "Escape did not close just the shortfall panel")
    p.close_window("upgrade", by_escape=True)

    gift = p.take_gift()
    check(gift == 1000, "the gift gave %d coins" % gift)

    before = p.state()
    p.open_window("refresh")
    p.click_ok(HOME + "RefreshMask/PanelBoard/ButtonRefresh")
    after = p.wait_for(driver.HOME_IDLE)
    p.frames(60)
    after = p.state()
    check(not p.visible(HOME + "RefreshMask"), "the refresh window stayed open")
    check(after["saveData"]["updateTimeRefresh"] != before["saveData"]["updateTimeRefresh"] or
          after["board"]["insects"] != before["board"]["insects"], "the board was not refreshed")


def stage_catches_and_push(p, played):
    p.start_stage()
    result, stage, taps, _ = p.play_until_result(driver.catch_first)
    check(result == driver.RESULT_SUCCESS, "a catch-first stage was not won: %s" % stage)
    check(stage["catches"] > 0 and taps["catch"] > 0, "no catches: %s %s" % (stage, taps))
    played.append((result, stage))
    p.back_home(result)
    return taps["push"]


def stage_escape(p, played):
    """Pushes first; pushed insects that run into something escape and cost time."""
    p.start_stage()
    result, stage, taps, _ = p.play_until_result(driver.push_first, on_offer="cancel")
    played.append((result, stage))
    p.back_home(result)
    return stage["escapes"], taps["push"]


def stage_time_out(p, played, take_continue):
    s = p.start_stage()
    full = s["saveData"]["playTimerMax"]
    # One catch starts the play timer; then the player waits for the end.
    first = driver.catch_first(s["board"])
    check(first is not None, "nothing to tap at the start of a stage")
    p.tap(*first["screen"])
    p.frames(30)
    s = p.state()
    check(s["stage"]["playTimeRunning"] and s["stage"]["playTime"] < full, "the play timer did not start: %s"
          % s["stage"])
    s = p.wait_for(driver.CONTINUE_OFFER, limit=30 * (full + 20), step=30)
    check(p.visible(GAME + "PanelMaskComfirmReward"), "no continue offer at the time-out")
    if take_continue:
        p.click_ok(GAME + "PanelMaskComfirmReward/PanelBoard/BtnReward")
        s = p.wait_for(driver.PLAY, limit=300)
        check(s["stage"]["watchedReward"], "the continue was not recorded")
        check(s["stage"]["playTime"] > full - 5, "the continue did not refill the timer: %s" % s["stage"])
        result, stage, _, offers = p.play_until_result(driver.catch_first)
        check(result == driver.RESULT_SUCCESS, "the continued stage was not won: %s" % stage)
        check(offers == 0, "a second offer after the continue")
    else:
        p.click_ok(GAME + "PanelMaskComfirmReward/PanelBoard/BtnRewardCancel")
        result, stage, _, _ = p.play_until_result(driver.nothing)
        check(result == driver.RESULT_FAILURE, "declining the continue did not lose the stage")
        check(stage["catches"] < stage["put"], "a lost stage with every insect caught")
    played.append((result, stage))
    p.back_home(result)
    return result


def stage_paused_and_help(p, played):
    s = p.start_stage()
    first = driver.catch_first(s["board"])
    p.tap(*first["screen"])
    p.frames(20)
    # The window loses focus: no game time passes, whatever frames are asked for.
    before = p.state()
    check(p.ok("focus lost")["paused"], "focus lost did not pause")
    p.frames(90)
    during = p.state()
    check(during["paused"] and during["time"] == before["time"] and during["frame"] == before["frame"],
          "time passed while paused")
    check(during["stage"]["playTime"] == before["stage"]["playTime"], "the play timer ran while paused")
    p.ok("focus gained")
    p.frames(30)
    check(p.state()["stage"]["playTime"] < before["stage"]["playTime"], "the timer did not run on after focus")

    # Escape in play opens, closes and ends nothing.
    p.ok("key escape")
    p.frames(5)
    check(p.scene_state() == driver.PLAY, "Escape changed the stage")
    # The help pauses the play timer; Escape closes it and the timer runs on.
    p.click_ok(GAME + "PanelHeader/BtnHowToPlay")
    p.frames(10)
    check(p.visible(GAME + "PanelMaskHowto"), "the in-play help did not open")
    held = p.state()["stage"]
    check(not held["playTimeRunning"], "the play timer runs under the help")
    p.frames(30)
    check(p.state()["stage"]["playTime"] == held["playTime"], "the play timer ran under the help")
    p.ok("key escape")
    p.frames(10)
    check(not p.visible(GAME + "PanelMaskHowto"), "Escape did not close the in-play help")
    check(p.state()["stage"]["playTimeRunning"], "the play timer stayed held after the help")

    result, stage, _, _ = p.play_until_result(driver.catch_first)
    played.append((result, stage))
    p.back_home(result)
    return result


def clock_an_hour_on(p):
    before = p.state()
    answer = p.ok("clock 3600")
    check(answer["offset"] == 3600, "the clock moved by %s" % answer["offset"])
    p.frames(90)
    after = p.wait_for(driver.HOME_IDLE)
    check(after["saveData"]["updateTimeRefresh"] != before["saveData"]["updateTimeRefresh"],
          "an hour on, the board period did not start again")
    check(after["board"]["insects"] != before["board"]["insects"], "an hour on, the board is the same")
    return after


def check_save(data_dir, final_state, played, wins):
    saved = driver.read_save(data_dir)
    live = final_state["saveData"]
    for key in ("beetleCoin", "stageClearCount", "tutorialState", "treeRank", "playTimerMax",
                "updateTimeRefresh", "addCoinTime", "floorSize"):
        check(saved[key] == live[key], "saved %s %r, the game shows %r" % (key, saved[key], live[key]))
    check(saved["stageClearCount"] == wins, "saved %d cleared stages, %d were won" % (saved["stageClearCount"], wins))
    scores = [saved["score%d" % i] for i in range(5)]
    check(scores == sorted(scores, reverse=True), "the saved ranking is not in order: %s" % scores)
    best = sorted((st["scoreResult"] for r, st in played if r == driver.RESULT_SUCCESS), reverse=True)[:5]
    check(all(b in scores for b in best if b > 0), "the best scores %s are not all in the saved %s" % (best, scores))
    # Every catch of a cleared stage is counted in the book (a lost stage's are
    # not; hornets, never caught, are left out).
    caught = sum(st["catches"] for r, st in played if r == driver.RESULT_SUCCESS)
    in_book = sum(e["catchCount"] for e in live["lib"] if e["kind"] != HORNET)
    check(in_book == caught, "the book counts %d catches, %d were made in cleared stages" % (in_book, caught))
    # The book, entry by entry, as JSON texts.
    check(saved["libCnt"] == len(live["lib"]), "saved %d book entries" % saved["libCnt"])
    for i, entry in enumerate(live["lib"]):
        stored = json.loads(saved["lib%d" % i])
        check((stored["kind"], stored["cnt"], stored["noti"]) ==
              (entry["kind"], entry["catchCount"], entry["isNotice"]), "book entry %d: saved %s, shown %s"
              % (i, stored, entry))
    # The board on screen is the one saved, cell by cell and insect by insect.
    for i, v in enumerate(live["floorData"]):
        check(saved["fD%d" % i] == v, "saved cell %d is %s, the board has %s" % (i, saved["fD%d" % i], v))
    for i, kind in enumerate(live["istData_kind"]):
        check((saved["iDk%d" % i], saved["iDbX%d" % i], saved["iDbY%d" % i], saved["iDd%d" % i]) ==
              (kind, live["istData_baseX"][i], live["istData_baseY"][i], live["istData_dir"][i]),
              "saved insect %d differs" % i)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--keep", help="play in this folder and keep it")
    args = ap.parse_args()
    data_dir = args.keep or tempfile.mkdtemp(prefix="popurino-scenario-")
    p = driver.Player(args.binary, data_dir, args.seed)
    played = []
    try:
        title(p)
        tutorial(p, played)
        home_windows(p)
        pushes = stage_catches_and_push(p, played)
        # A bigger board has more to push; boards differ, so pushing goes on
        # (a few stages at most) until a push and an escape have been seen.
        check(p.rank_up(close_by_escape=True) == 2, "the second rank-up")
        p.wait_for(driver.HOME_IDLE)
        escapes = 0
        for _ in range(6):
            e, pu = stage_escape(p, played)
            escapes += e
            pushes += pu
            if escapes and pushes:
                break
        check(pushes > 0, "no push in any stage")
        check(escapes > 0, "no escape in any pushing stage")
        check(stage_time_out(p, played, take_continue=True) == driver.RESULT_SUCCESS, "continue")
        check(stage_time_out(p, played, take_continue=False) == driver.RESULT_FAILURE, "no continue")
        stage_paused_and_help(p, played)
        final = clock_an_hour_on(p)
        bad = p.bad_log_lines()
        check(not bad, "the log names something missing or wrong:\n  " + "\n  ".join(bad[:20]))
    except Failure as e:
        print("FAILED:", e, file=sys.stderr)
        print("log:", p.log_path, file=sys.stderr)
        p.close()
        return 1
    p.close()
    wins = sum(1 for r, _ in played if r == driver.RESULT_SUCCESS)
    try:
        check_save(data_dir, final, played, wins)
    except Failure as e:
        print("FAILED:", e, file=sys.stderr)
        return 1
    print("played %d stages (%d cleared), save file checked" % (len(played), wins))
    if not args.keep:
        shutil.rmtree(data_dir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
