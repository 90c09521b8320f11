"""A headless chromium driven over its DevTools pipe, with the standard library only: the page
served from 127.0.0.1, keys typed as the browser's own input events, screenshots taken; the
page's first steps, as the suite and the bench take them."""
import base64
import functools
import struct
import zlib
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


def findchromium():
    """The browser named by WORDSHOW_CHROMIUM, else the first chromium on PATH."""
    named = os.environ.get("WORDSHOW_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


class quietserver(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A static server of folder on 127.0.0.1 at a free port, in a thread: (server, base URL)."""
    handler = functools.partial(quietserver, directory=folder)
    quietserver.extensions_map[".wasm"] = "application/wasm"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


# Keys as the browser's input layer names them: (key, code, virtual key code, text).
named = {
    "Esc": ("Escape", "Escape", 27, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Space": (" ", "Space", 32, " "),
    "Tab": ("Tab", "Tab", 9, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
}
for n in range(1, 13):
    named["F%d" % n] = ("F%d" % n, "F%d" % n, 111 + n, "")


def waituntil(what, condition, seconds=60):
    """Waits until condition() holds; fails naming what was awaited."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("waited %d s for %s" % (seconds, what))


class browser:
    def __init__(self, chromium, width=1024, height=860, scale=None):
        self.userdir = tempfile.mkdtemp(prefix="webtest-chromium-")
        tobrowser_r, tobrowser_w = os.pipe()
        frombrowser_r, frombrowser_w = os.pipe()
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--remote-debugging-pipe", "--user-data-dir=" + self.userdir,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if scale:
            args.insert(1, "--force-device-scale-factor=%s" % scale)
        # Chromium will not start as root with its sandbox; no one else needs it turned off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def pipes():
            os.dup2(tobrowser_r, 3)
            os.dup2(frombrowser_w, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=pipes,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(tobrowser_r)
        os.close(frombrowser_w)
        self.out = os.fdopen(tobrowser_w, "wb", buffering=0)
        self.incoming = os.fdopen(frombrowser_r, "rb")
        self.nextid = 0
        self.answers = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()
        self.target, self.session = self.newtab()

    def newtab(self):
        """Another tab, in front from now on: its (target, session); self.session stays."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for method in ("Page.enable", "Runtime.enable"):
            self.call(method, session=session)
        return target, session

    def front(self, target, session):
        """That tab in front, and the one the calls go to."""
        self.call("Target.activateTarget", targetId=target)
        self.session = session

    def behind(self, other):
        """The other tab (target, session) in front, hiding the one the calls go to: they go on
        going to it."""
        session = self.session
        self.front(*other)
        self.session = session

    def read(self):
        buffer = b""
        while True:
            chunk = self.incoming.read1(65536)
            if not chunk:
                with self.lock:
                    self.answers[None] = "the browser went away"
                    self.lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                m = json.loads(message)
                if "id" in m:
                    with self.lock:
                        self.answers[m["id"]] = m
                        self.lock.notify_all()
                else:
                    self.events.put(m)

    def call(self, method, session=None, **params):
        with self.lock:
            self.nextid += 1
            ident = self.nextid
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.out.write(json.dumps(message).encode() + b"\0")
        with self.lock:
            while ident not in self.answers:
                if None in self.answers:
                    raise RuntimeError("%s: %s" % (method, self.answers[None]))
                self.lock.wait(60)
            answer = self.answers.pop(ident)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def happened(self, method):
        """The parameters of every event of that method since the last call; the others that
        came meanwhile are dropped."""
        found = []
        while True:
            try:
                m = self.events.get_nowait()
            except queue.Empty:
                return found
            if m.get("method") == method:
                found.append(m["params"])

    def requested(self):
        """The addresses the page asked for since the last call (Network.enable first)."""
        return [p["request"]["url"] for p in self.happened("Network.requestWillBeSent")]

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def waitfor(self, what, expression, seconds=60):
        """Waits until expression is true in the page; fails naming what was awaited. While a
        page loads its document may not be there yet: an error then is the page not ready."""
        deadline = time.monotonic() + seconds
        problem = ""
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError as e:
                problem = "; last: %s" % e
            time.sleep(0.05)
        raise AssertionError("waited %d s for %s%s" % (seconds, what, problem))

    def key(self, name, shift=False):
        """One key pressed and let go, as typed on the keyboard."""
        if name in named:
            key, code, vk, text = named[name]
        else:
            key, text = name, name
            code = ("Key" + name.upper()) if name.isalpha() else ("Digit" + name if name.isdigit() else "")
            vk = ord(name.upper())
        modifiers = 8 if shift else 0
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            down["text"] = down["unmodifiedText"] = text
        self.page("Input.dispatchKeyEvent", **down)
        self.page("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)

    def screenshot(self, path, selector="#screen", scale=1):
        """The element's picture on the page as a PNG file, scale times its CSS pixels; with
        no selector the whole view, in the device's own pixels."""
        if selector is None:
            shot = self.page("Page.captureScreenshot", format="png")
        else:
            box = self.box(selector)
            shot = self.page("Page.captureScreenshot", format="png",
                             clip={"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": scale})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def box(self, selector):
        """The element's box on the page, in CSS pixels: [x, y, width, height]."""
        return self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                             " return [r.x, r.y, r.width, r.height]; })()" % json.dumps(selector))

    def tap(self, selector):
        """A finger's tap in the middle of the element (touch emulation on first)."""
        x, y, w, h = self.box(selector)
        point = [{"x": x + w / 2, "y": y + h / 2}]
        self.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, selector):
        """A mouse click in the middle of the element: a user's gesture, as the browser sees it."""
        x, y, w, h = self.box(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x + w / 2, y=y + h / 2, button="left", clickCount=1)

    def close(self):
        try:
            self.call("Browser.close")
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.userdir, ignore_errors=True)


def phone(chromium):
    """A browser at a phone's size, 390x844 CSS pixels at a device pixel ratio of 3, with touch
    and no keyboard. The ratio is the browser's own: one only emulated leaves the canvas's
    device pixel box at the CSS size."""
    b = browser(chromium, 390, 844, scale=3)
    b.page("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=0, mobile=True)
    b.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return b


# The page's signs: its first picture drawn; the screen on view (show, text or entry).
firstpicture = "document.body.dataset.firstpicture !== undefined"


def start(b, url):
    """The page opened at url in the tab the calls go to, once its first picture is drawn."""
    b.page("Page.navigate", url=url)
    b.waitfor("the first picture", firstpicture)


def commandkeys(b):
    """A key on the show, and the command keys screen it brings."""
    b.key("x")
    b.waitfor("the command keys screen", "document.body.dataset.screen === 'text'")


def pngpixels(path):
    """A PNG file of 8-bit RGB or RGBA, not interlaced, as (width, height, rows of (r, g, b))."""
    with open(path, "rb") as f:
        data = f.read()
    at, chunks, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), "a PNG of depth %d, colour type %d" % (depth, kind)
        elif name == b"IDAT":
            chunks += body
        at += 12 + length
    raw = zlib.decompress(chunks)
    step = 3 if kind == 2 else 4
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows
