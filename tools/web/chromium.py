"""Debian's Chromium, headless, driven through its DevTools protocol: a page on a phone-sized
touch screen, touches and device motion as the browser delivers them, screenshots.

Only the chromium found on PATH is used; nothing is downloaded."""
import asyncio
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websockets


def chromium_path():
    path = shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        raise RuntimeError("chromium is not installed (apt-get install chromium)")
    return path


class Chromium:
    """A headless Chromium with a new, empty profile, removed with it."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="keyhole-chromium-")
        args = [
            chromium_path(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
            # Without a GPU, WebGL runs on the CPU through SwiftShader, which Chromium now
            # offers only when asked.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.port = self._wait_for_port()

    def _wait_for_port(self):
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"chromium exited with {self.process.returncode}")
            try:
                with open(active) as f:
                    return int(f.readline().strip())
            except (OSError, ValueError):
                time.sleep(0.1)
        raise RuntimeError("chromium did not open its DevTools port within 30 s")

    def page_socket(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as r:
            targets = json.load(r)
        for target in targets:
            if target.get("type") == "page":
                return target["webSocketDebuggerUrl"]
        raise RuntimeError("chromium shows no page")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One page over the DevTools protocol."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.waiting = {}
        self.console = []
        self.trace_events = []
        self.trace_done = None
        self.reader = asyncio.ensure_future(self._read())

    @classmethod
    async def open(cls, browser):
        socket = await websockets.connect(browser.page_socket(), max_size=64 * 1024 * 1024)
        page = cls(socket)
        await page.send("Page.enable")
        await page.send("Runtime.enable")
        return page

    async def _read(self):
        async for message in self.socket:
            data = json.loads(message)
            if "id" in data:
                future = self.waiting.pop(data["id"], None)
                if future and not future.done():
                    future.set_result(data)
            elif data.get("method") == "Runtime.consoleAPICalled":
                args = data["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in args))
            elif data.get("method") == "Tracing.dataCollected":
                self.trace_events.extend(data["params"]["value"])
            elif data.get("method") == "Tracing.tracingComplete":
                if self.trace_done and not self.trace_done.done():
                    self.trace_done.set_result(True)
            elif data.get("method") == "Runtime.exceptionThrown":
                details = data["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get(
                    "description", details.get("text", "")))

    async def send(self, method, params=None, timeout=60):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = future
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params or {}}))
        reply = await asyncio.wait_for(future, timeout)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')} "
                               f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result.get("result", {}).get("value")

    async def phone(self, width=390, height=844, scale=3):
        """A phone held upright: its viewport, pixel ratio, touch screen and user agent."""
        await self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
        await self.send("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                               "maxTouchPoints": 5})

    # The performance timeline (what DevTools' Performance panel records) with the JavaScript and
    # WebAssembly sampling profiler.
    TRACE_CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8",
                        "v8.wasm", "blink", "loading", "disabled-by-default-v8.cpu_profiler"]

    async def start_tracing(self):
        self.trace_events = []
        await self.send("Tracing.start", {"traceConfig": {
            "includedCategories": self.TRACE_CATEGORIES}, "transferMode": "ReportEvents"})

    async def stop_tracing(self):
        """The events recorded since start_tracing, in the Trace Event format."""
        self.trace_done = asyncio.get_running_loop().create_future()
        await self.send("Tracing.end")
        await asyncio.wait_for(self.trace_done, 120)
        return self.trace_events

    async def goto(self, url):
        await self.send("Page.navigate", {"url": url})

    async def reload(self):
        await self.send("Page.reload", {"ignoreCache": False})

    async def touch(self, kind, points):
        await self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in
                                          enumerate(points)]})

    async def screenshot(self, path, scale=1.0):
        """The viewport as PNG; `scale` 1 keeps the device's pixels, 0.5 halves them."""
        size = await self.evaluate("[innerWidth, innerHeight]")
        data = await self.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": size[0], "height": size[1],
            "scale": scale}})
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data["data"]))

    async def close(self):
        self.reader.cancel()
        await self.socket.close()
