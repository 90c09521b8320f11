"""xterm.js as a terminal for the terminals suite: a pty running a script, shown in page.html
in a headless chromium, the pty's bytes carried to the page and its keys and answers back.
The suite asks for screenshots and keys through two named pipes, one request a line
("shot <png>", "key <name>"), each answered "ok" or "failed <why>".
Usage: xtermjs.py <script> <npm folder holding node_modules> <requests fifo> <answers fifo>"""
import fcntl
import http.server
import os
import pty
import signal
import struct
import sys
import termios
import threading
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "platform", "display", "web", "tests"))
import browser  # noqa: E402

script, npmfolder, requests, answers = sys.argv[1:5]
modules = os.path.join(npmfolder, "node_modules")

output = bytearray()
arrived = threading.Condition()
master = None
child = None


def readpty():
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            chunk = b""
        with arrived:
            if not chunk:
                return
            output.extend(chunk)
            arrived.notify_all()


def start(width, height):
    """The script on a pty of 80 x 25 cells and width x height pixels, as the editor's terminal
    tells its programs."""
    global master, child
    child, master = pty.fork()
    if child == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, width, height))
        os.environ.update(TERM="xterm-256color", COLORTERM="truecolor", TERM_PROGRAM="vscode")
        os.execvp("bash", ["bash", script])
    threading.Thread(target=readpty, daemon=True).start()


class bridge(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, body, kind="application/octet-stream"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/":
            with open(os.path.join(here, "page.html"), "rb") as f:
                self.reply(f.read(), "text/html")
        elif url.path.startswith("/m/"):
            path = os.path.normpath(os.path.join(modules, url.path[3:]))
            if not path.startswith(modules) or not os.path.isfile(path):
                self.send_error(404)
                return
            kind = "text/css" if path.endswith(".css") else "text/javascript"
            with open(path, "rb") as f:
                self.reply(f.read(), kind)
        elif url.path == "/start":
            if child is None:
                start(int(query["w"][0]), int(query["h"][0]))
            self.reply(b"")
        elif url.path == "/out":
            at = int(query.get("at", ["0"])[0])
            with arrived:
                arrived.wait_for(lambda: len(output) > at, timeout=1)
                self.reply(bytes(output[at:]))
        else:
            self.send_error(404)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if master is not None and body:
            os.write(master, body)
        self.reply(b"")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), bridge)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    chromium = browser.findchromium()
    if chromium is None:
        print("chromium is not installed", file=sys.stderr)
        return 1
    b = browser.browser(chromium, 900, 600)

    def end(*_):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, end)
    try:
        b.page("Page.navigate", url="http://127.0.0.1:%d/" % server.server_address[1])
        b.waitfor("the terminal on the page", "window.started === true", 60)
        while True:
            with open(requests) as f:
                lines = f.read().splitlines()
            for line in lines:
                what, _, arg = line.partition(" ")
                try:
                    if what == "shot":
                        b.screenshot(arg, "#screen")
                    elif what == "key":
                        b.key({"Escape": "Esc"}.get(arg, arg))
                    answer = "ok"
                except (RuntimeError, AssertionError) as e:
                    answer = "failed %s" % e
                with open(answers, "w") as f:
                    f.write(answer + "\n")
    finally:
        if child:
            try:
                os.killpg(child, signal.SIGHUP)
            except ProcessLookupError:
                pass
        b.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
