"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe
(fd 3: commands in, fd 4: replies out, NUL-separated JSON), so the browser checks
need nothing beyond python3 and Debian's chromium."""
import base64
import json
import os
import subprocess
import time


class CdpError(RuntimeError):
    pass


class Chromium:
    def __init__(self, profile_dir, log_file, extra_flags=()):
        to_r, self._to_w = os.pipe()
        self._from_r, from_w = os.pipe()

        def child_fds():
            os.dup2(to_r, 3)
            os.dup2(from_w, 4)

        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--hide-scrollbars", "--no-first-run",
             "--no-default-browser-check", "--disable-background-timer-throttling",
             f"--user-data-dir={profile_dir}", "--remote-debugging-pipe", *extra_flags, "about:blank"],
            pass_fds=(3, 4), preexec_fn=child_fds, stdout=subprocess.DEVNULL, stderr=open(log_file, "w"))
        os.close(to_r)
        os.close(from_w)
        self._rd = os.fdopen(self._from_r, "rb")
        self._wr = os.fdopen(self._to_w, "wb")
        self._buf = b""
        self._next = 0
        self.session = None
        self.page_target = None

    def call(self, method, params=None, session=True):
        self._next += 1
        msg = {"id": self._next, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        self._wr.write(json.dumps(msg).encode() + b"\0")
        self._wr.flush()
        while True:
            while b"\0" not in self._buf:
                chunk = self._rd.read1(1 << 16)
                if not chunk:
                    raise CdpError("chromium closed the pipe")
                self._buf += chunk
            raw, self._buf = self._buf.split(b"\0", 1)
            reply = json.loads(raw)
            if reply.get("id") == self._next:
                if "error" in reply:
                    raise CdpError(f"{method}: {reply['error']}")
                return reply["result"]

    def open_page(self, width, height, scale, mobile=True):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.page_target = page["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.set_viewport(width, height, scale, mobile)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def set_viewport(self, width, height, scale, mobile=True):
        """The page's viewport in CSS pixels, at `scale` device pixels each."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.call("Page.reload", {"ignoreCache": False})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in r:
            return None
        return r["result"].get("value")

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def touch_tap(self, x, y):
        """A finger down and up at CSS pixel (x, y), as a phone's touch screen sends."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.12)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def mouse_click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind == "mousePressed" else 0,
                       "clickCount": 1})
            time.sleep(0.12)

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (CdpError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
