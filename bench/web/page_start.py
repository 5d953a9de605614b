#!/usr/bin/python3
"""The page's start, next to the desktop program's: download size (wasm + data + script) and the
time to the first menu frame in headless Chromium on a phone-sized screen, min/median/max of
several fresh profiles, with where the time went (downloads, the pictures and sounds decoded,
the runtime up, the game built, the first frame drawn), against `keyhole --headless --stats` on
this machine.

    page_start.py PAGE_DIR [--desktop build/app/keyhole] [--runs 5]"""
import argparse
import asyncio
import os
import re
import statistics
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import chromium  # noqa: E402
import serve  # noqa: E402
from play_in_browser import PhonePlayer  # noqa: E402


# The steps of a start in the order they end, as the page marks them (app/web/keyhole-pre.js).
STEPS = [("wasm", "index.wasm downloaded"), ("data", "index.data downloaded"),
         ("pictures", "last picture decoded"), ("sounds", "last sound decoded"),
         ("runtime", "runtime up (data in, store read)"), ("game", "game built (main)"),
         ("firstFrame", "first menu frame")]


async def page_start(url):
    """The ms after navigation at which each step ended, in a new, empty profile."""
    browser = chromium.Chromium()
    try:
        page = await chromium.Page.open(browser)
        await page.phone()
        await page.goto(url)
        await PhonePlayer(page, ".").first_frame()
        times = await page.evaluate("""(() => {
            const t = Object.assign({firstFrame: Module.keyholeFirstFrameMs}, Module.keyholeTimes);
            for (const r of performance.getEntriesByType("resource")) {
                if (r.name.endsWith("/index.wasm")) t.wasm = r.responseEnd;
                if (r.name.endsWith("/index.data")) t.data = r.responseEnd;
            }
            return t; })()""")
        await page.close()
        return times
    finally:
        browser.close()


def spread(values):
    return (f"min {min(values):.0f}, median {statistics.median(values):.0f}, "
            f"max {max(values):.0f}")


def desktop_first_frame(program):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null",
               SDL_AUDIODRIVER="dummy", KEYHOLE_DATA_DIR=os.path.abspath("build-web/bench-data"))
    out = subprocess.run([program, "--headless", "--stats", "--frames", "1"], env=env,
                         capture_output=True, text=True, timeout=120).stdout
    m = re.search(r"first frame on screen ([0-9.]+) ms", out)
    return float(m.group(1)) if m else None


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page_dir")
    parser.add_argument("--desktop", default="build/app/keyhole")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    sizes = {name: os.path.getsize(os.path.join(args.page_dir, name))
             for name in ("index.wasm", "index.data", "index.js", "index.html")}
    total = sum(sizes.values())
    print("page download: " + ", ".join(f"{n} {s / 1e6:.2f} MB" for n, s in sizes.items())
          + f"; total {total / 1e6:.2f} MB")

    server = serve.make_server(args.page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        runs = [asyncio.run(page_start(url)) for _ in range(args.runs)]
    finally:
        server.shutdown()
    print(f"page start, ms after navigation ({args.runs} fresh profiles, headless Chromium, "
          "WebGL on SwiftShader):")
    for key, label in STEPS:
        values = [r[key] for r in runs if r.get(key)]
        if values:
            print(f"  {label:34} {spread(values)}")
    if os.path.exists(args.desktop):
        desktop = [desktop_first_frame(args.desktop) for _ in range(args.runs)]
        desktop = [d for d in desktop if d is not None]
        if desktop:
            print(f"desktop first frame (keyhole --headless --stats): {spread(desktop)} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
