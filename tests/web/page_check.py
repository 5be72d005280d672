#!/usr/bin/env python3
"""Plays the web page in headless Chromium as a phone's player would, and checks it.

Serves the page folder on 127.0.0.1, opens it in a phone-shaped viewport (390 x 844
CSS pixels at 2 device pixels each, touch enabled) and, through real touch and mouse
events: waits for the title, taps it and reaches the home screen (the audio output
must be running after that first tap), starts the tutorial stage with the start
button, catches its insects by touch until the stage is won, goes home, and checks
that the coins won are still there after a reload of the page (the save lives in
the browser's IndexedDB). On the way it checks that the audio waits for the first
touch, that a hidden page pauses, that the game's screen follows a change of the
viewport, and that a mouse click after touches lands where the mouse is. A last
load with a forced top inset checks that the safe area follows the page's insets.

The game's state is read through Module.popurinoState() (the automation's "state"
answer); the taps are browser input events only.

usage: page_check.py --page DIR --out DIR [--shots DIR]
Writes title.png, home.png, stage.png, reloaded.png, notch.png, log.txt and
results.json to --out; --shots also copies the title and home pictures there as
web-title.png and web-home.png. Exit 0 when every check passed.
"""
import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Chromium  # noqa: E402

WIDTH, HEIGHT, SCALE = 390, 844, 2
HOME = "Canvas/ObjHomeUI/"
GAME = "Canvas/ObjGameUI/"
TITLE_PANEL = "Canvas/PanelSafeArea/PanelTitleUI"
# A phone set to Japanese: the browser's languages, which a new save follows.
BROWSER_FLAGS = ("--accept-lang=ja-JP,ja",)


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    def __init__(self, browser):
        self.b = browser

    def state(self):
        return self.b.eval("Module.popurinoState ? Module.popurinoState() : null")

    def log(self):
        return self.b.eval("document.getElementById('log') ? document.getElementById('log').textContent : ''") or ""

    def wait(self, what, test, timeout):
        deadline = time.time() + timeout
        s = None
        while time.time() < deadline:
            s = self.state()
            if s and test(s):
                return s
            time.sleep(0.1)
        raise Failure(f"timed out after {timeout} s waiting for {what}; last state: "
                      f"{json.dumps({k: s.get(k) for k in ('scene', 'stateScene', 'frame')}) if s else None}")

    def to_css(self, x, y):
        """Screen pixels (origin bottom left) to the page's CSS pixels."""
        c = self.b.eval("(function(){var c=document.getElementById('canvas');var r=c.getBoundingClientRect();"
                        "return [c.width,c.height,r.width,r.height];})()")
        w, h, cw, ch = c
        return x * cw / w, (h - y) * ch / h

    def centre_of(self, state, path):
        for u in state.get("ui", []):
            if u["path"] == path:
                x, y, w, h = u["rect"]
                return self.to_css(x + w / 2, y + h / 2)
        return None

    def touch(self, x, y):
        self.b.touch_tap(*self.to_css(x, y))

    def touch_ui(self, state, path):
        p = self.centre_of(state, path)
        if not p:
            raise Failure(f"{path} is not on screen")
        self.b.touch_tap(*p)

    def click_ui(self, state, path):
        p = self.centre_of(state, path)
        if not p:
            raise Failure(f"{path} is not on screen")
        self.b.mouse_click(*p)


def at_title(s):
    return s.get("scene") == "TitleScene" and s.get("stateScene") == 100


def at_home(s):
    return s.get("scene") == "HomeScene" and s.get("stateScene") == 100 and "saveData" in s


def coins(s):
    return s["saveData"]["beetleCoin"]


def go_home(page, results, shots_prefix=None, first=False):
    s = page.wait("the title", at_title, 120)
    if first:
        # From the start of the page's navigation (polled every 0.1 s).
        results["seconds_to_title"] = round(page.b.eval("performance.now()") / 1000, 2)
    time.sleep(0.5)
    if shots_prefix:
        page.b.screenshot(shots_prefix + "title.png")
    if first:
        results["audio_before_touch"] = page.b.eval("Module.popurinoAudioState()")
    page.touch_ui(page.state(), TITLE_PANEL)
    s = page.wait("the home screen after a tap on the title", at_home, 60)
    time.sleep(1.0)
    return page.state()


def play_tutorial(page, out):
    s = page.state()
    page.click_ui(s, HOME + "HomeMain/ButtonPuzzleStart")
    page.wait("the tutorial stage", lambda s: s.get("stateScene") == 1100, 60)
    time.sleep(1.0)
    page.b.screenshot(os.path.join(out, "stage.png"))
    caught_taps = 0
    deadline = time.time() + 300
    while time.time() < deadline:
        s = page.state()
        st = s.get("stateScene")
        if st == 1100:
            board = s.get("board", {})
            resting = [i for i in board.get("insects", []) if i.get("state") == 20 and i.get("screen")]
            target = next((i for i in resting if i.get("catchable")), None) or \
                next((i for i in resting if i.get("pushable")), None)
            if target:
                page.touch(*target["screen"])
                caught_taps += 1
                time.sleep(0.6)
            else:
                time.sleep(0.2)
        elif st == 1150:
            page.touch_ui(s, GAME + "PanelMaskComfirmReward/PanelBoard/BtnRewardCancel")
            time.sleep(0.5)
        elif st == 1355:
            page.touch_ui(s, GAME + "ScoreResult/BtnClose")
            time.sleep(0.5)
        elif st in (1310, 1410):
            if st == 1310:
                raise Failure("the tutorial stage was lost")
            time.sleep(1.5)
            page.touch_ui(page.state(), GAME + "PanelMaskResultS/PanelTitle/BtnBackHome")
            return caught_taps
        else:
            time.sleep(0.2)
    raise Failure("the tutorial stage did not end in 300 s")


def run(args):
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1"],
                              cwd=args.page, stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "http.log"), "w"))
    profile = tempfile.mkdtemp(prefix="popurino-chrome-")
    results = {"checks": []}
    browser = None
    ok = False
    try:
        time.sleep(0.5)
        url = f"http://127.0.0.1:{port}/index.html?verbose"
        browser = Chromium(profile, os.path.join(out, "chrome.log"), BROWSER_FLAGS)
        browser.open_page(WIDTH, HEIGHT, SCALE)
        page = Page(browser)

        def check(name, passed, detail=""):
            results["checks"].append({"check": name, "passed": bool(passed), "detail": detail})
            print(("ok   " if passed else "FAIL ") + name + (f": {detail}" if detail else ""), flush=True)
            if not passed:
                raise Failure(name)

        browser.navigate(url)
        home = go_home(page, results, os.path.join(out, ""), first=True)
        check("the title shows, and a tap on it reaches the home screen", True,
              f"title after {results['seconds_to_title']} s")
        language = home["saveData"]["Language"]
        check("a new save takes the browser's language", language == "_jp",
              f"navigator.languages {browser.eval('navigator.languages')}, save language {language}")
        size = browser.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        check("the game's screen is the phone's viewport in device pixels", size == [WIDTH * SCALE, HEIGHT * SCALE],
              f"canvas {size}")
        audio = browser.eval("Module.popurinoAudioState()")
        # The browser's autoplay rule holds the audio until a gesture: the
        # first touch is what starts it.
        check("the audio output waits for the first touch and runs after it",
              results["audio_before_touch"] == "suspended" and audio == "running",
              f"audio context {results['audio_before_touch']} before the touch, {audio} after")
        browser.screenshot(os.path.join(out, "home.png"))

        # Another tab in front hides the page: the game pauses, no game time
        # passes while hidden, and it goes on when the page shows again.
        hidden_at = page.state()
        other = browser.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        browser.call("Target.activateTarget", {"targetId": other}, session=False)
        time.sleep(2.0)
        during = page.state()
        visibility = browser.eval("document.visibilityState")
        browser.call("Target.activateTarget", {"targetId": browser.page_target}, session=False)
        browser.call("Target.closeTarget", {"targetId": other}, session=False)
        time.sleep(1.0)
        after = page.state()
        check("a hidden page pauses the game and a shown one goes on",
              visibility == "hidden" and during["paused"] and during["time"] - hidden_at["time"] < 0.5
              and not after["paused"] and after["time"] > during["time"],
              f"{visibility}: paused {during['paused']}, game time {hidden_at['time']:.2f} -> {during['time']:.2f} "
              f"in 2 s hidden, then {after['time']:.2f}")

        # The viewport changes (a phone's address bar hides, the phone turns):
        # the canvas and the game's screen follow it, then come back.
        shorter = HEIGHT - 84
        browser.set_viewport(WIDTH, shorter, SCALE)
        time.sleep(1.0)
        resized = browser.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        panel = next((u["rect"] for u in page.state()["ui"] if u["path"] == "Canvas/PanelSafeArea"), None)
        browser.set_viewport(WIDTH, HEIGHT, SCALE)
        time.sleep(1.0)
        check("the game's screen follows a change of the viewport",
              resized == [WIDTH * SCALE, shorter * SCALE] and panel is not None
              and [round(v) for v in panel] == [0, 0, WIDTH * SCALE, shorter * SCALE],
              f"canvas {resized}, safe-area panel {panel}")
        home = page.state()
        before = coins(home)
        tutorial_before = home["saveData"]["tutorialState"]

        taps = play_tutorial(page, out)
        home = page.wait("the home screen after the stage", at_home, 60)
        time.sleep(1.0)
        home = page.state()
        won = coins(home)
        check("the start button starts the tutorial and taps on its insects win it",
              won > before and home["saveData"]["tutorialState"] != tutorial_before,
              f"{taps} taps; coins {before} -> {won}; tutorial state {tutorial_before} -> "
              f"{home['saveData']['tutorialState']}")
        # The save after the stage reaches IndexedDB at the end of its frame.
        deadline = time.time() + 10
        while "Web: data folder synced" not in page.log() and time.time() < deadline:
            time.sleep(0.2)
        check("the save is synced to the browser's storage", "Web: data folder synced" in page.log())
        with open(os.path.join(out, "log-first-load.txt"), "w") as f:
            f.write(page.log())

        browser.reload()
        time.sleep(0.5)
        home = go_home(page, results)
        browser.screenshot(os.path.join(out, "reloaded.png"))
        check("after a reload of the page the coins won are still there", coins(home) == won,
              f"coins after reload {coins(home)}, tutorial state {home['saveData']['tutorialState']}")
        with open(os.path.join(out, "log.txt"), "w") as f:
            f.write(page.log())

        # The mouse presses where it is, also when a touch came between two
        # presses on one spot (the browser sends no move before the second):
        # the tree's window opened with the mouse, the tutorial's rank-up and
        # the windows after it by touch, then the tree's button by mouse again.
        tree, window = HOME + "HomeMain/ButtonUpgrade", HOME + "UpgradeMask/PanelWindow/ButtonUpgrade"
        page.click_ui(page.state(), tree)
        page.wait("the tree's window", lambda s: page.centre_of(s, window) is not None, 10)
        time.sleep(0.5)
        page.touch_ui(page.state(), window)
        page.wait("the rank-up", lambda s: s["saveData"]["treeRank"] == 1, 10)
        time.sleep(2.0)
        page.touch(*[v / 2 for v in size])  # the rank-up's result closes with a tap anywhere
        time.sleep(1.5)
        for closer in ("UpgradeMask/RankupMask", "UpgradeMask/PanelWindow/BtnClose"):
            if page.centre_of(page.state(), HOME + closer):
                page.touch_ui(page.state(), HOME + closer)
                time.sleep(1.0)
        page.wait("the home screen", lambda s: page.centre_of(s, window) is None, 10)
        page.click_ui(page.state(), tree)
        try:
            page.wait("the tree's window", lambda s: page.centre_of(s, window) is not None, 5)
            reopened = True
        except Failure:
            reopened = False
        check("a mouse click after a touch lands where the mouse is", reopened,
              "the tree's button " + ("opened" if reopened else "did not open") + " its window again")

        # A notch: 47 CSS pixels of top inset move the safe area's top down by
        # 47 x 2 device pixels.
        browser.navigate(url + "&insets=47,0,0,0")
        home = go_home(page, results)
        browser.screenshot(os.path.join(out, "notch.png"))
        log = page.log()
        expect = f"safeAreaSize:{WIDTH * SCALE}, {HEIGHT * SCALE - 94}"
        check("the safe area leaves out the page's top inset", expect in log,
              next((line for line in log.splitlines()[::-1] if line.startswith("safeAreaSize:")), "no safeAreaSize line"))
        ok = True
    except Failure as e:
        print(f"FAIL {e}", flush=True)
        if browser:
            try:
                browser.screenshot(os.path.join(out, "failure.png"))
                with open(os.path.join(out, "log.txt"), "w") as f:
                    f.write(Page(browser).log())
            except Exception:  # the browser may be gone
                pass
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)
    results["passed"] = ok
    with open(os.path.join(out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    if ok and args.shots:
        os.makedirs(args.shots, exist_ok=True)
        shutil.copy(os.path.join(out, "title.png"), os.path.join(args.shots, "web-title.png"))
        shutil.copy(os.path.join(out, "home.png"), os.path.join(args.shots, "web-home.png"))
    return 0 if ok else 1


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--page", required=True, help="the folder with index.html")
    p.add_argument("--out", required=True)
    p.add_argument("--shots", help="copy the title and home pictures here")
    sys.exit(run(p.parse_args()))


if __name__ == "__main__":
    main()
