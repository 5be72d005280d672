"""A player outside the game: drives `popurino --automation` through its standard
input and reads the answers, for the scenario checks and the screenshot runs.

It builds on scripts/playthrough.py (the game process and its commands) and adds
waiting for states, whole stages played by a chosen way of tapping, the home
windows, and reading the save file back with the game's own cipher settings.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import playthrough  # noqa: E402

HOME = playthrough.HOME
GAME = playthrough.GAME
TITLE_PANEL = "Canvas/PanelSafeArea/PanelTitleUI"

# State codes of the home scene the driver waits for.
HOME_IDLE = 100
PLAY = 1100
CONTINUE_OFFER = 1150
RESULT_FAILURE = 1310
RANKING = 1355
RESULT_SUCCESS = 1410

# The home windows: the button that opens each, the window's own object and its
# close control.
WINDOWS = {
    "score": ("HomeMain/ButtonScore", "ScoreRankingMask", "ScoreRankingMask/BtnClose"),
    "howto": ("HomeMain/ButtonHowToPlay", "HowtoMask", "HowtoMask/PanelWindow/BtnClose"),
    "settings": ("HomeMain/ButtonSettings", "SettingsMask", "SettingsMask/PanelWindow/BtnClose"),
    "book": ("HomeMain/IconLibraly", "LibralyMask", "LibralyMask/PanelWindow/BtnClose"),
    "refresh": ("HomeMain/ButtonPuzzleRefresh", "RefreshMask", "RefreshMask/PanelBoard/BtnClose"),
    "gift": ("HomeMain/ButtonAddCoin", "AddCoinMask", "AddCoinMask/PanelBoard/BtnClose"),
    "upgrade": ("HomeMain/ButtonUpgrade", "UpgradeMask", "UpgradeMask/PanelWindow/BtnClose"),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Player(playthrough.Game):
    """The game process with the waits and moves of a player."""

    def __init__(self, binary, data_dir, seed=None, screen=None, safe_area=None):
        os.makedirs(data_dir, exist_ok=True)
        self.data_dir = data_dir
        super().__init__(binary, data_dir, seed, screen, ["--safe-area", safe_area] if safe_area else [])

    def ok(self, line):
        answer = self.cmd(line)
        check(answer.get("ok"), "%s: %s" % (line, answer))
        return answer

    def click_ok(self, path):
        """Clicks an element that must be there and must do something."""
        answer = self.ok("click " + path)
        check(answer.get("handler"), "click %s: no handler (%s)" % (path, answer))
        check(answer.get("pressed") == path, "click %s pressed %s instead" % (path, answer.get("pressed")))
        return answer

    def scene_state(self):
        return self.state().get("stateScene")

    def wait_for(self, codes, limit=3000, step=5):
        """Runs frames until the scene's state is one of `codes`; the state answer."""
        codes = codes if isinstance(codes, (tuple, list, set)) else (codes,)
        for _ in range(0, limit, step):
            s = self.state()
            if s.get("scene") == "HomeScene" and s.get("stateScene") in codes:
                return s
            self.frames(step)
        raise Failure("state %s not reached in %d frames (at %s)" % (codes, limit, self.scene_state()))

    def go_home(self):
        self.frames(40)
        self.ok("click " + TITLE_PANEL)  # the title reads the tap itself
        return self.wait_for(HOME_IDLE, limit=200)

    def visible(self, path):
        return path in playthrough.ui_paths(self.state())

    def open_window(self, name):
        opener, window, _ = WINDOWS[name]
        self.click_ok(HOME + opener)
        self.frames(10)
        check(self.visible(HOME + window), "the %s window did not open" % name)

    def close_window(self, name, by_escape=False):
        _, window, closer = WINDOWS[name]
        if by_escape:
            self.ok("key escape")
            self.frames(1)
        else:
            self.click_ok(HOME + closer)
        self.frames(15)
        check(not self.visible(HOME + window), "the %s window stayed open" % name)

    def take_gift(self):
        """Opens the gift window and takes the coins; the coins added."""
        before = self.state()["saveData"]["beetleCoin"]
        self.open_window("gift")
        self.click_ok(HOME + "AddCoinMask/PanelBoard/ButtonAddCoinReward")
        self.frames(15)
        check(not self.visible(HOME + "AddCoinMask"), "the gift window stayed open after the gift")
        return self.state()["saveData"]["beetleCoin"] - before

    def rank_up(self, close_by_escape=False):
        """Buys the next rank from the upgrade window; the new rank. The result
        and the window are closed by a tap and the close button, or by Escape."""
        before = self.state()["saveData"]["treeRank"]
        self.open_window("upgrade")
        self.click_ok(HOME + "UpgradeMask/PanelWindow/ButtonUpgrade")
        self.frames(40)
        rank = self.state()["saveData"]["treeRank"]
        check(rank == before + 1, "the rank-up from %d did not happen" % before)
        check(self.visible(HOME + "UpgradeMask/RankupMask"), "no rank-up result")
        # The result closes with a tap once its short delay has passed.
        if close_by_escape:
            self.ok("key escape")
        else:
            self.tap(540, 960)
        self.frames(10)
        check(not self.visible(HOME + "UpgradeMask/RankupMask"), "the rank-up result stayed open")
        check(self.visible(HOME + "UpgradeMask"), "the upgrade window closed with the rank-up result")
        self.close_window("upgrade", close_by_escape)
        return rank

    def start_stage(self):
        self.click_ok(HOME + "HomeMain/ButtonPuzzleStart")
        return self.wait_for(PLAY, limit=600)

    def play_until_result(self, choose, on_offer="cancel", limit=30 * 600):
        """Taps what `choose(board)` picks until the stage's result shows. At a
        time-out the continue offer is taken ("continue") or declined ("cancel").
        Returns (result code, last stage figures, taps by kind)."""
        taps = {"catch": 0, "push": 0, "miss": 0}
        offers = 0
        frames = 0
        while frames < limit:
            s = self.state()
            st = s["stateScene"]
            if st == PLAY:
                ins = choose(s["board"])
                if ins:
                    kind = "catch" if ins["catchable"] else "push" if ins["pushable"] else "miss"
                    taps[kind] += 1
                    self.tap(*ins["screen"])
                    self.frames(8)
                    frames += 10
                else:
                    self.frames(10)
                    frames += 10
            elif st == CONTINUE_OFFER:
                offers += 1
                check(s["stage"]["playTime"] == 0, "the offer came with time left: %s" % s["stage"])
                button = "BtnReward" if on_offer == "continue" else "BtnRewardCancel"
                self.click_ok(GAME + "PanelMaskComfirmReward/PanelBoard/" + button)
                self.frames(10)
            elif st == RANKING:
                self.frames(20)
                self.click(GAME + "ScoreResult/BtnClose")
                self.frames(10)
            elif st in (RESULT_SUCCESS, RESULT_FAILURE):
                return st, s["stage"], taps, offers
            else:
                self.frames(5)
                frames += 5
        raise Failure("a stage did not end in %d frames" % limit)

    def back_home(self, result):
        self.frames(30)
        panel = "PanelMaskResultS" if result == RESULT_SUCCESS else "PanelMaskResultF"
        self.click_ok(GAME + panel + "/PanelTitle/BtnBackHome")
        return self.wait_for(HOME_IDLE, limit=600)

    def bad_log_lines(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip() for line in f if "not found" in line or "ERROR" in line]


# Ways of choosing the next tap on a board (resting insects only).

def resting(board):
    return [i for i in board.get("insects", []) if i.get("state") == 20 and i.get("screen")]


def catch_first(board):
    return playthrough.choose_tap(board)


def push_first(board):
    """Pushes whatever can be pushed before catching: pushed insects run into
    things and escape."""
    ins = resting(board)
    for i in ins:
        if i["pushable"] and not i["catchable"]:
            return i
    return catch_first(board)


def nothing(board):
    return None


def read_save(data_dir):
    """The save file decrypted with the game's own cipher settings: the key and
    IV texts cut or padded with '.' to 32 and 16 bytes (AES-256-CBC, PKCS#7)."""
    with open(os.path.join(ROOT, "assets", "Config", "settings.json"), encoding="utf-8") as f:
        settings = json.load(f)
    key = settings["cipherKey"].encode("ascii")[:32].ljust(32, b".")
    iv = settings["cipherIV"].encode("ascii")[:16].ljust(16, b".")
    plain = subprocess.run(
        ["openssl", "enc", "-aes-256-cbc", "-d", "-K", key.hex(), "-iv", iv.hex(),
         "-in", os.path.join(data_dir, "savedata", "file.dat")],
        check=True, capture_output=True).stdout
    return json.loads(plain.decode("utf-8"))
