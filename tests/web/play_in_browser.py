#!/usr/bin/python3
"""Plays a phone script (phone-road.kh) against the built page in headless Chromium on a
phone-sized touch screen: taps are touches on the canvas, tilts and shakes the page's device
motion, and `reload` reloads the page. Targets and conditions are the play scripts' own, answered
by the running game (app/web/PageProbe.h).

    play_in_browser.py PAGE_DIR SCRIPT [--out DIR]

Ends with a line 'browser: N passed, M failed' and status 0 only when the script passed."""
import argparse
import asyncio
import json
import os
import re
import shlex
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "web"))
import chromium  # noqa: E402
import serve  # noqa: E402

ROOMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Levels")
FIRST_FRAME_TIMEOUT = 90  # s: SwiftShader draws on the CPU, and CI machines are small
POLL = 0.05
GRAVITY = 9.80665


class ScriptError(Exception):
    pass


def parse_seconds(text):
    m = re.fullmatch(r"([0-9.]+)\s*(s|ms|seconds?)?", text.strip())
    if not m:
        raise ScriptError(f"not a time: {text}")
    value = float(m.group(1))
    return value / 1000 if m.group(2) == "ms" else value


class PhonePlayer:
    def __init__(self, page, out_dir, shot_scale=1.0):
        self.page = page
        self.out_dir = out_dir
        self.shot_scale = shot_scale

    async def first_frame(self):
        deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
        while time.monotonic() < deadline:
            ms = await self.page.evaluate(
                "typeof Module !== 'undefined' && Module.keyholeFirstFrameMs || 0")
            if ms:
                return ms
            await asyncio.sleep(0.1)
        raise ScriptError(f"no first frame within {FIRST_FRAME_TIMEOUT} s; console: "
                          + " | ".join(self.page.console[-10:]))

    async def check(self, condition):
        answer = await self.page.evaluate(f"Module.keyholeProbe.check({json.dumps(condition)})")
        return answer["ok"], answer["found"]

    async def locate(self, target):
        answer = await self.page.evaluate(f"Module.keyholeProbe.locate({json.dumps(target)})")
        if "error" in answer:
            raise ScriptError(f"cannot touch {target}: {answer['error']}")
        return answer["x"], answer["y"]

    async def tap(self, target):
        x, y = await self.locate(target)
        await self.page.touch("touchStart", [(x, y)])
        await asyncio.sleep(0.05)
        await self.page.touch("touchEnd", [])

    async def motion(self, script):
        """Replaces whatever device motion the page is fed with `script` (JS run every 16 ms
        that returns [x, y, z] in units of g, the pull of gravity as the game reads it)."""
        await self.page.evaluate(f"""(() => {{
            clearInterval(window.__keyholeMotion);
            let step = 0;
            const next = {script};
            window.__keyholeMotion = setInterval(() => {{
                const [x, y, z] = next(step++);
                // The event reports the push against gravity, in m/s^2.
                window.dispatchEvent(new DeviceMotionEvent("devicemotion", {{
                    accelerationIncludingGravity: {{x: -x * {GRAVITY}, y: -y * {GRAVITY},
                                                   z: -z * {GRAVITY}}},
                    interval: 16}}));
            }}, 16);
        }})()""")

    async def tilt(self, words):
        named = {"left": (-1, 0, 0), "right": (1, 0, 0), "flat": (0, 0, -1),
                 "upright": (0, -1, 0)}
        if len(words) == 1 and words[0] in named:
            x, y, z = named[words[0]]
        elif len(words) == 3:
            x, y, z = (float(w) for w in words)
        else:
            raise ScriptError("tilt left|right|flat|upright|X Y Z")
        await self.motion(f"() => [{x}, {y}, {z}]")
        self.tilted = (x, y, z)

    async def shake(self, seconds, condition=None, timeout=0):
        # The direction turns 137.5 degrees at every event: always far from the last sample.
        await self.motion("(i) => { const a = (-90 + i * 137.5) * Math.PI / 180;"
                          " return [Math.cos(a), Math.sin(a), 0]; }")
        if condition:
            await self.wait_until(condition, timeout)
        else:
            await asyncio.sleep(seconds)
        x, y, z = getattr(self, "tilted", (0, -1, 0))
        await self.motion(f"() => [{x}, {y}, {z}]")

    async def wait_until(self, condition, timeout):
        deadline = time.monotonic() + timeout
        while True:
            ok, found = await self.check(condition)
            if ok:
                return
            if time.monotonic() > deadline:
                raise ScriptError(f"waited {timeout:g} s for {condition}, found {found}")
            await asyncio.sleep(POLL)

    async def reload(self):
        # Let the store's write-back to IndexedDB finish first, as a player's phone would.
        deadline = time.monotonic() + 10
        while await self.page.evaluate("Module.keyholeStoreBusy()"):
            if time.monotonic() > deadline:
                raise ScriptError("the store was still being written back after 10 s")
            await asyncio.sleep(POLL)
        await self.page.reload()
        await asyncio.sleep(0.5)
        await self.first_frame()

    async def sound_running(self, words):
        """`sound running [timeout T]`: waits until the page's sound device runs (browsers hold
        it until a touch) and plays a clip longer than a second (the theme)."""
        rest, timeout = self.split_timeout(" ".join(words))
        if rest != "running":
            raise ScriptError("sound running [timeout T]")
        deadline = time.monotonic() + timeout
        while True:
            state = await self.page.evaluate("""(() => {
                if (typeof AL === "undefined" || !AL.contexts) return "no sound device";
                const contexts = Object.values(AL.contexts).filter(c => c && c.audioCtx);
                if (!contexts.length) return "no sound device";
                for (const c of contexts) {
                    if (c.audioCtx.state !== "running") continue;
                    for (const s of Object.values(c.sources))
                        if (s.state === 0x1012 /* AL_PLAYING */ &&
                            s.bufQueue.some(b => b && b.length > b.frequency)) return "";
                    return "the sound device runs, playing nothing longer than a second";
                }
                return "the sound device is " + contexts[0].audioCtx.state; })()""")
            if not state:
                return
            if time.monotonic() > deadline:
                raise ScriptError(f"waited {timeout:g} s for the sound to run: {state}")
            await asyncio.sleep(POLL)

    @staticmethod
    def split_timeout(condition, default=10.0):
        condition = condition.strip()
        m = re.search(r"\s+timeout\s+(\S+)$", condition)
        if not m:
            return condition, default
        return condition[:m.start()], parse_seconds(m.group(1))

    async def run_line(self, line):
        words = shlex.split(line)
        command = words[0]
        if command == "tap" and " until " in line:
            # Taps again every half second until the condition holds: the page runs in real
            # time, so on a slow machine an animation may still hold the touch back.
            target, rest = line[len("tap"):].split(" until ", 1)
            rest, timeout = self.split_timeout(rest)
            deadline = time.monotonic() + timeout
            while True:
                await self.tap(target.strip())
                ok, found = await self.check(rest)
                for _ in range(10):
                    if ok:
                        break
                    await asyncio.sleep(POLL)
                    ok, found = await self.check(rest)
                if ok:
                    break
                if time.monotonic() > deadline:
                    raise ScriptError(f"tapped {target.strip()} for {timeout:g} s, still not "
                                      f"{rest}: found {found}")
        elif command == "tap":
            await self.tap(" ".join(words[1:]))
        elif command == "wait" and len(words) > 1 and words[1] == "until":
            rest, timeout = self.split_timeout(line.split("until", 1)[1])
            await self.wait_until(rest, timeout)
        elif command == "wait":
            await asyncio.sleep(parse_seconds(" ".join(words[1:])))
        elif command == "expect":
            condition = line.split("expect", 1)[1].strip()
            ok, found = await self.check(condition)
            if not ok:
                raise ScriptError(f"expected {condition}, found {found}")
        elif command == "tilt":
            await self.tilt(words[1:])
        elif command == "shake" and len(words) > 1 and words[1] == "until":
            # Shakes until the condition holds: game time runs slower than the clock when the
            # machine draws few frames.
            rest, timeout = self.split_timeout(line.split("until", 1)[1])
            await self.shake(0, rest, timeout)
        elif command == "shake":
            await self.shake(parse_seconds(words[1]))
        elif command == "screenshot":
            await self.page.screenshot(os.path.join(self.out_dir, words[1]), self.shot_scale)
        elif command == "sound":
            await self.sound_running(words[1:])
        elif command == "reload":
            await self.reload()
        else:
            raise ScriptError(f"unknown command '{command}'")


def script_lines(path):
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip() if '"' not in raw else re.sub(
                r'\s+#[^"]*$', "", raw).strip()
            if line:
                yield number, line


async def play(page_dir, script, out_dir, shot_scale):
    server = serve.make_server(page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = chromium.Chromium()
    page = None
    try:
        page = await chromium.Page.open(browser)
        await page.phone()
        await page.goto(f"http://127.0.0.1:{server.server_address[1]}/")
        player = PhonePlayer(page, out_dir, shot_scale)
        ms = await player.first_frame()
        print(f"browser: first frame {ms:.0f} ms after the page was asked for", flush=True)
        # Rooms are found, not listed: every room of the tree must be in the page's data.
        tree = sorted(d for d in os.listdir(ROOMS) if d.startswith("Level"))
        packed = await page.evaluate(
            "FS.readdir('/assets/Levels').filter(n => n.startsWith('Level'))")
        missing = sorted(set(tree) - set(packed))
        if missing:
            print(f"browser: the page lacks rooms of the tree: {', '.join(missing)}")
            return 0, 1
        print(f"browser: the page holds all {len(tree)} rooms of the tree", flush=True)
        done = 0
        for number, line in script_lines(script):
            try:
                await player.run_line(line)
            except ScriptError as e:
                print(f"{script}:{number}: {e}", flush=True)
                notes = [c for c in page.console if "info:" not in c][-15:]
                print("browser console (warnings and errors):\n  " + "\n  ".join(notes))
                return done, 1
            done += 1
        errors = [c for c in page.console if c.startswith("exception:")]
        if errors:
            print("browser: the page threw: " + " | ".join(errors[:5]))
            return done, 1
        return done, 0
    finally:
        if page:
            await page.close()
        browser.close()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page_dir")
    parser.add_argument("script")
    parser.add_argument("--out", default="build-web/browser-test",
                        help="where screenshots go")
    parser.add_argument("--shot-scale", type=float, default=1.0,
                        help="screenshots at this fraction of the device's pixels")
    args = parser.parse_args()
    passed, failed = asyncio.run(play(args.page_dir, args.script, args.out,
                                              args.shot_scale))
    print(f"{os.path.basename(args.script)}: {passed} commands run")
    print(f"browser: {1 if failed == 0 else 0} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
