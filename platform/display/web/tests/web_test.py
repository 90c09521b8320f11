#!/usr/bin/env python3
"""The show in a real browser: the page built by emscripten, served from 127.0.0.1 and driven
headless. The demo words and the text screens are read back from screenshots by tesseract.
Skips (status 77) where emscripten, chromium or tesseract is not installed."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as chrome  # noqa: E402

skip = 77


def ocr(png, mode):
    """What tesseract reads in png, one line of text (--psm 7) or a block (--psm 6)."""
    r = subprocess.run(["tesseract", png, "-", "--psm", mode], capture_output=True, text=True)
    return r.stdout


def readsuntil(b, folder, what, pattern, mode, seconds=60):
    """Screenshots until tesseract reads pattern in one; fails with the last reading."""
    deadline = time.monotonic() + seconds
    reading, shot = "", 0
    while time.monotonic() < deadline:
        shot += 1
        png = os.path.join(folder, "%s%d.png" % (re.sub(r"\W", "", what), shot % 4))
        b.screenshot(png)
        reading = ocr(png, mode)
        if re.search(pattern, reading, re.I):
            return reading
    raise AssertionError("tesseract never read %s (%s) in %d screenshots; last: %r" % (what, pattern, shot, reading))


def demowords(source):
    words = []
    with open(os.path.join(source, "wordshow/demo/words.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                words.append(line.split(None, 2)[2].strip())
    return words


def entries(source):
    """oddword's entries as it prints them, from its table of string literals."""
    with open(os.path.join(source, "oddword/definitions.cpp")) as f:
        text = f.read()
    found = []
    for block in re.split(r"//\s*\d+\s*\n", text.split("{", 1)[1])[1:]:
        literals = re.findall(r'"((?:[^"\\]|\\.)*)"', block)
        found.append("".join(literals).encode().decode("unicode_escape").rstrip("\n"))
    return found


# What the page says where the browser lacks something, one fresh browser each: a script run
# before the page's own takes that thing away; what the page must say; whether the show still runs.
lacking = [
    ("no WebAssembly", "delete window.WebAssembly;", r"cannot run WebAssembly", False),
    ("storage refused", "Object.defineProperty(window, 'indexedDB', {value: undefined});",
     r"refuses the page its storage", True),
]


def checklacking(chromium, url):
    for name, script, says, runs in lacking:
        b = chrome.browser(chromium)
        try:
            b.page("Page.addScriptToEvaluateOnNewDocument", source=script)
            b.page("Page.navigate", url=url)
            b.waitfor("%s: the page saying so" % name,
                      "new RegExp(%r).test(document.getElementById('note').textContent)" % says)
            if runs:
                b.waitfor("%s: the show anyway" % name, "document.body.dataset.firstpicture !== undefined")
                note = b.evaluate("document.getElementById('note').textContent")
                assert re.search(says, note), "%s: the page no longer says so once the show runs: %r" % (name, note)
            else:
                started = b.evaluate("document.body.dataset.state !== undefined")
                assert not started, "%s: a show started" % name
        finally:
            b.close()


def typekeys(b, names):
    for n in names.split():
        b.key(n)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--native", required=True, help="the native build tree whose tools the page's build runs")
    p.add_argument("--out", help="where the page is built (default: NATIVE/web)")
    args = p.parse_args()
    out = args.out or os.path.join(args.native, "web")

    chromium = chrome.findchromium()
    missing = [n for n, ok in (("emscripten (em++)", shutil.which("em++")), ("chromium", chromium),
                               ("tesseract", shutil.which("tesseract"))) if not ok]
    if missing:
        print("SKIP: the web page test needs %s (make deps installs them)" % ", ".join(missing))
        return skip

    # The page from the same targets as the native build, with that build's tools, on the cores
    # this test may run on.
    build = subprocess.run(["bash", os.path.join(args.source, "tools/webpage.sh"), args.native, out],
                           env=dict(os.environ, JOBS=str(len(os.sched_getaffinity(0)))))
    if build.returncode != 0:
        print("FAIL: the page did not build")
        return 1

    folder = tempfile.mkdtemp(prefix="webtest-")
    server, url = chrome.serve(out)
    try:
        checklacking(chromium, url)
    finally:
        server.shutdown()
    server, url = chrome.serve(out)
    b = chrome.browser(chromium)
    try:
        b.page("Network.enable")
        b.page("Page.navigate", url=url)
        b.waitfor("the first picture", "document.body.dataset.firstpicture !== undefined")
        b.waitfor("the demo list in storage", "document.body.dataset.kept !== undefined")
        b.waitfor("oddword's entry", "document.getElementById('oddword').textContent.length > 0")
        # Static files of its own, nothing from anywhere else.
        asked = b.requested()
        elsewhere = [u for u in asked if not u.startswith(url)]
        assert "%swordshow.wasm" % url in asked and not elsewhere, "the page asked for %r" % asked

        words = demowords(args.source)
        readsuntil(b, folder, "a demo word", "|".join(words), "7")

        # The page's own line: one of oddword's entries, whole.
        entry = b.evaluate("document.getElementById('oddword').textContent")
        assert entry in entries(args.source), "the page's oddword line is none of the entries: %r" % entry

        # Every key the show uses reaches it with the browser's own meaning held back; the
        # check is a listener of the test's, told after the page's.
        b.evaluate("window.prevented = []; addEventListener('keydown', e => prevented.push(e.key + ':' + e.defaultPrevented))")

        b.key("x")
        readsuntil(b, folder, "the command keys screen", r"COMMAND\s+KEYS[\s\S]*enter\s+your\s+word\s+list", "6")
        b.key("F10")
        readsuntil(b, folder, "the editor", r"Hit\s+ESC\s+to\s+quit", "6")

        # A list of one word, saved as the editor ends, is in the browser's storage.
        kept = b.evaluate("document.body.dataset.kept")
        typekeys(b, "H a r b o u r Backspace r Enter 1 Enter 1 4 Esc")
        b.waitfor("the new list in storage", "document.body.dataset.kept !== %r" % kept)
        pressed = b.evaluate("prevented")
        notheld = [k for k in pressed if not k.endswith(":true")]
        assert not notheld and len(pressed) == 17, "keys the browser kept its meaning of: %r of %r" % (notheld, pressed)

        # ... and is still there when the page is loaded again: the show grows that word.
        b.page("Page.reload")
        b.waitfor("the first picture after the reload", "document.body.dataset.firstpicture !== undefined")
        listed = b.evaluate("Array.from(webpage.currentlist() || []).map(c => String.fromCharCode(c)).join('')")
        assert "Harbour" in listed, "the stored list after the reload is %r" % listed
        readsuntil(b, folder, "the typed word", "Harbour", "7")

        # The list downloads as the very bytes the show reads.
        downloads = os.path.join(folder, "downloads")
        os.mkdir(downloads)
        b.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        b.evaluate("document.getElementById('download').click()")
        saved = os.path.join(downloads, "WORD.DAT")
        chrome.waituntil("the downloaded list", lambda: os.path.exists(saved) and os.path.getsize(saved) == len(listed))
        with open(saved, "rb") as f:
            assert f.read() == listed.encode("latin-1"), "the download differs from the stored list"

        # A list loaded from the disk takes the stored one's place, and the show starts over with it.
        with open(os.path.join(args.native, "share/WORD.DAT"), "rb") as f:
            demo = f.read()
        b.evaluate("window.beforeload = true")
        field = b.page("Runtime.evaluate", expression="document.getElementById('load')")["result"]["objectId"]
        b.page("DOM.setFileInputFiles", files=[os.path.abspath(os.path.join(args.native, "share/WORD.DAT"))], objectId=field)
        b.waitfor("the page started over", "window.beforeload === undefined && document.body.dataset.firstpicture !== undefined")
        listed = b.evaluate("Array.from(webpage.currentlist() || []).map(c => String.fromCharCode(c)).join('')")
        assert listed.encode("latin-1") == demo, "the stored list after loading the demo is %r" % listed

        # Shift+F10 is a key of the show's too: it goes to the program, not to the browser's menu.
        b.key("F10", shift=True)
        readsuntil(b, folder, "the command keys screen", r"COMMAND\s+KEYS", "6")
        b.key("Esc")
        b.waitfor("the end", "document.body.dataset.state === 'ended'")
        note = b.evaluate("document.getElementById('note').textContent")
        assert re.search(r"ended", note) and re.search(r"start it again", note), "the page says %r" % note
        print("PASS")
        return 0
    except AssertionError:
        # What the page showed when the test gave up, for whoever reads the failure.
        b.screenshot(os.path.join(out, "failure.png"), "body")
        print("the page as last seen: %s" % os.path.join(out, "failure.png"))
        raise
    finally:
        b.close()
        server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
