#!/usr/bin/env python3
"""Measures the web page: the size of each file the browser downloads (raw and
gzip -9, as a web server that compresses sends it) and the time from the start
of a page load to the title, in headless Chromium with a fresh profile each time
(nothing cached, no saved data).

usage: measure.py --page build/web [--loads 5]
Not a test: it prints a table for docs/performance.md.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Chromium  # noqa: E402
from page_check import BROWSER_FLAGS, HEIGHT, SCALE, WIDTH, Page, at_title, free_port  # noqa: E402

FILES = ("index.html", "popurino.js", "popurino.wasm", "popurino.data")


def sizes(page_dir):
    rows = []
    for name in FILES:
        with open(os.path.join(page_dir, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def time_to_title(page_dir, loads):
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1"],
                              cwd=page_dir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times = []
    try:
        time.sleep(0.5)
        for _ in range(loads):
            profile = tempfile.mkdtemp(prefix="popurino-measure-")
            browser = Chromium(profile, os.devnull, BROWSER_FLAGS)
            try:
                browser.open_page(WIDTH, HEIGHT, SCALE)
                browser.navigate(f"http://127.0.0.1:{port}/index.html")
                Page(browser).wait("the title", at_title, 120)
                # performance.now() counts from the start of the navigation.
                times.append(browser.eval("performance.now()") / 1000)
            finally:
                browser.close()
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        server.terminate()
        server.wait()
    return times


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--page", required=True)
    p.add_argument("--loads", type=int, default=5)
    args = p.parse_args()
    rows = sizes(args.page)
    print("| file | bytes | gzip -9 |\n| --- | ---: | ---: |")
    for name, raw, packed in rows:
        print(f"| {name} | {raw:,} | {packed:,} |")
    print(f"| all | {sum(r[1] for r in rows):,} | {sum(r[2] for r in rows):,} |")
    times = time_to_title(args.page, args.loads)
    print(f"\ntime to title over {len(times)} cold loads: median {statistics.median(times):.2f} s, "
          f"min {min(times):.2f} s, max {max(times):.2f} s ({', '.join(f'{t:.2f}' for t in times)})")


if __name__ == "__main__":
    main()
