#!/usr/bin/python3
"""The page's start, next to the desktop program's: download size (wasm + data + script) and the
time to the first menu frame in headless Chromium on a phone-sized screen, min/median/max of
several fresh profiles, with where the time went (downloads, the pictures and sounds decoded,
the runtime up, the game built, the first frame drawn), against `keyhole --headless --stats` on
this machine. With --trace FILE one more start is recorded on Chromium's performance timeline
(open FILE in DevTools' Performance panel) and the functions that took the page's main thread
longest before the first frame are listed (the game's own functions by name only in a page
linked with --profiling-funcs: cmake build-web -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs).

    page_start.py PAGE_DIR [--desktop build/app/keyhole] [--runs 5] [--trace FILE]"""
import argparse
import asyncio
import collections
import json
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
         ("runtime", "runtime up (data in, store read)"), ("game", "game built (main)"),
         ("pictures", "menu's pictures decoded"), ("sounds", "theme decoded (sound opens)"),
         ("firstFrame", "first menu frame")]


async def page_start(url, trace=None):
    """The ms after navigation at which each step ended, in a new, empty profile; with `trace`
    the performance timeline of the start is written there."""
    browser = chromium.Chromium()
    try:
        page = await chromium.Page.open(browser)
        await page.phone()
        if trace:
            await page.start_tracing()
        await page.goto(url)
        await PhonePlayer(page, ".").first_frame()
        if trace:
            with open(trace, "w") as f:
                json.dump({"traceEvents": await page.stop_tracing()}, f)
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


def main_thread_until_first_frame(trace, first_frame_ms, top=15):
    """Self time of the functions the profiler caught, from navigation to the first frame."""
    with open(trace) as f:
        events = json.load(f)["traceEvents"]
    nodes, samples, start = {}, [], None
    for e in events:
        if e.get("name") == "ProfileChunk":
            profile = e["args"]["data"].get("cpuProfile", {})
            for node in profile.get("nodes", []):
                nodes[node["id"]] = node
            samples.extend(zip(profile.get("samples", []),
                               e["args"]["data"].get("timeDeltas", [])))
        elif e.get("name") == "Profile":
            start = e["args"]["data"].get("startTime")
    requests = [e["ts"] for e in events if e.get("name") == "ResourceSendRequest"]
    if start is None or not requests or not samples:
        return "  (the trace holds no profile)"
    navigation, t, spent = min(requests), start, collections.Counter()
    for node, delta in samples:
        t += delta
        if navigation <= t <= navigation + first_frame_ms * 1000 and node in nodes:
            frame = nodes[node]["callFrame"]
            spent[frame["functionName"] or frame.get("url", "?").rsplit("/", 1)[-1]] += delta
    return "\n".join(f"  {us / 1000:7.1f} ms  {name[:100]}" for name, us in spent.most_common(top))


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
    parser.add_argument("--trace", help="record one more start's performance timeline here")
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
        traced = asyncio.run(page_start(url, args.trace)) if args.trace else None
    finally:
        server.shutdown()
    print(f"page start, ms after navigation ({args.runs} fresh profiles, headless Chromium, "
          "WebGL on SwiftShader):")
    for key, label in STEPS:
        values = [r[key] for r in runs if r.get(key)]
        if values:
            print(f"  {label:34} {spread(values)}")
    if traced:
        print(f"traced start (first frame {traced['firstFrame']:.0f} ms, timeline in "
              f"{args.trace}); the main thread's time until then, by function:")
        print(main_thread_until_first_frame(args.trace, traced["firstFrame"]))
    if os.path.exists(args.desktop):
        desktop = [desktop_first_frame(args.desktop) for _ in range(args.runs)]
        desktop = [d for d in desktop if d is not None]
        if desktop:
            print(f"desktop first frame (keyhole --headless --stats): {spread(desktop)} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
