"""A headless chromium driven over its DevTools pipe, with the standard library only: the page
served from 127.0.0.1, keys typed as the browser's own input events, screenshots taken."""
import base64
import functools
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
    def __init__(self, chromium, width=1024, height=860):
        self.userdir = tempfile.mkdtemp(prefix="webtest-chromium-")
        tobrowser_r, tobrowser_w = os.pipe()
        frombrowser_r, frombrowser_w = os.pipe()
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--remote-debugging-pipe", "--user-data-dir=" + self.userdir,
                "--window-size=%d,%d" % (width, height), "about:blank"]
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
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")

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

    def requested(self):
        """The addresses the page asked for since the last call (Network.enable first)."""
        urls = []
        while True:
            try:
                m = self.events.get_nowait()
            except queue.Empty:
                return urls
            if m.get("method") == "Network.requestWillBeSent":
                urls.append(m["params"]["request"]["url"])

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

    def screenshot(self, path, selector="#screen"):
        """The element's picture on the page as a PNG file."""
        box = self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                            " return [r.x, r.y, r.width, r.height]; })()" % json.dumps(selector))
        shot = self.page("Page.captureScreenshot", format="png",
                         clip={"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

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
