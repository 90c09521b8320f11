#!/usr/bin/env python3
"""The show in a real browser: the page built by emscripten, served from 127.0.0.1 and driven
headless, at a desktop's size and a phone's. The demo words and the text screens are read back
from screenshots by tesseract. Skips (status 77) where emscripten, chromium or tesseract is not
installed. --check NAME runs only that check (again for more); --page DIR tries a page already
built there instead of building one."""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser as chrome  # noqa: E402

skip = 77


def ocr(png, mode):
    """What tesseract reads in png, one line of text (--psm 7) or a block (--psm 6)."""
    r = subprocess.run(["tesseract", png, "-", "--psm", mode], capture_output=True, text=True)
    return r.stdout


def readsuntil(b, folder, what, pattern, mode, seconds=60, scale=2):
    """Screenshots until tesseract reads pattern in one; fails with the last reading. The
    picture is taken at scale times its CSS pixels: larger, tesseract reads the PC's small
    letters better; at 1, the device's own pixels are read as they are."""
    deadline = time.monotonic() + seconds
    reading, shot = "", 0
    while time.monotonic() < deadline:
        shot += 1
        png = os.path.join(folder, "%s%d.png" % (re.sub(r"\W", "", what), shot % 4))
        b.screenshot(png, scale=scale)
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


def record(word, shadow, foreground):
    """A record as the editor writes it."""
    field = (word.encode() + b"\0" + b" " * 16)[:16] + b"\0" if len(word) < 16 else word.encode() + b"\0"
    colours = b""
    for c in (shadow, foreground):
        colours += (c.encode() + b"\0\0")[:3] if c else b"\0 \0"
    return field + colours


class context:
    """What the checks share: the browser program, the page's address, the sources, a folder."""

    def __init__(self, chromium, url, source, native, folder):
        self.chromium, self.url, self.source, self.native, self.folder = chromium, url, source, native, folder

    def browser(self, width=1024, height=860):
        return chrome.browser(self.chromium, width, height)

    def phone(self):
        return chrome.phone(self.chromium)

    def start(self, b, stored=True):
        chrome.start(b, self.url)
        if stored:
            b.waitfor("the demo list in storage", "document.body.dataset.kept !== undefined")

    def file(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(content)
        return path


listed = "Array.from(webpage.currentlist() || []).map(c => String.fromCharCode(c)).join('')"


def stored(b):
    return b.evaluate(listed).encode("latin-1")


def waitlist(b, what, words, also=None):
    """Waits until the show's list is the bytes words (and the condition also, where given)."""
    b.waitfor(what, "%s === %r" % (listed, words.decode("latin-1")) + (" && " + also if also else ""))


def toeditor(b):
    """From the show to the word list editor by its keys: any key, then F10."""
    chrome.commandkeys(b)
    b.key("F10")
    b.waitfor("the editor", "document.body.dataset.screen === 'entry'")


def reload(b, what="the first picture after the reload"):
    """The page loaded again, once its first picture is drawn."""
    b.page("Page.reload")
    b.waitfor(what, chrome.firstpicture)


def load(b, path):
    field = b.page("Runtime.evaluate", expression="document.getElementById('load')")["result"]["objectId"]
    b.page("DOM.setFileInputFiles", files=[os.path.abspath(path)], objectId=field)


def typekeys(b, names):
    for n in names.split():
        b.key(n)


def note(b):
    return b.evaluate("document.getElementById('note').textContent")


# What the page says where the browser lacks something, one fresh browser each: a script run
# before the page's own takes that thing away; what the page must say; whether the show still
# runs. A user of a current browser is told what is missing, not to get one.
lacking = [
    ("no WebAssembly", "delete window.WebAssembly;", r"gives the page none: WebAssembly is turned off", False),
    ("storage refused", "Object.defineProperty(window, 'indexedDB', {value: undefined});",
     r"refuses the page its storage", True),
]


def checklacking(c):
    for name, script, says, runs in lacking:
        b = c.browser()
        try:
            b.page("Page.addScriptToEvaluateOnNewDocument", source=script)
            b.page("Page.navigate", url=c.url)
            b.waitfor("%s: the page saying so" % name,
                      "new RegExp(%r).test(document.getElementById('note').textContent)" % says)
            if runs:
                b.waitfor("%s: the show anyway" % name, chrome.firstpicture)
                said = note(b)
                assert re.search(says, said), "%s: the page no longer says so once the show runs: %r" % (name, said)
            else:
                started = b.evaluate("document.body.dataset.state !== undefined")
                assert not started, "%s: a show started" % name
                assert "Starting" not in note(b), "%s: the page still says it is starting" % name
        finally:
            b.close()
    # With scripts off the notice is all the page says.
    b = c.browser()
    try:
        b.page("Emulation.setScriptExecutionDisabled", value=True)
        b.page("Page.navigate", url=c.url)
        b.waitfor("the page without scripts", "document.readyState === 'complete'")
        said = b.evaluate("document.body.innerText")
        assert "scripts are turned off" in said and "Starting" not in said, "without scripts the page says %r" % said
    finally:
        b.close()


def checkshow(c):
    """The show, its keys from the keyboard, the editor, a list kept over a reload, a download."""
    b = c.browser(1400, 1200)   # room for the picture at twice the PC's pixels
    try:
        b.page("Network.enable")
        c.start(b)
        b.waitfor("oddword's entry", "document.getElementById('oddword').textContent.length > 0")
        # Static files of its own, nothing from anywhere else.
        asked = b.requested()
        elsewhere = [u for u in asked if not u.startswith(c.url)]
        assert "%swordshow.wasm" % c.url in asked and not elsewhere, "the page asked for %r" % asked

        words = demowords(c.source)
        readsuntil(b, c.folder, "a demo word", "|".join(words), "7")
        # The picture is labelled with the word on view.
        b.waitfor("the picture labelled with a demo word",
                  "%r.some(w => document.getElementById('screen').getAttribute('aria-label').endsWith(': ' + w))" % words)

        entry = b.evaluate("document.getElementById('oddword').textContent")
        assert entry in entries(c.source), "the page's oddword line is none of the entries: %r" % entry

        # The keys the show uses reach it with the browser's own meaning held back, and only
        # those: the check is a listener of the test's, told after the page's. F12 opens the
        # browser's developer tools beside the page a moment later, narrowing its view to a
        # portrait one; the view is held at its size so the screens read below are the
        # desktop's, whenever that happens.
        b.page("Emulation.setDeviceMetricsOverride", width=b.evaluate("innerWidth"),
               height=b.evaluate("innerHeight"), deviceScaleFactor=0, mobile=False)
        b.evaluate("window.prevented = []; addEventListener('keydown', e => prevented.push(e.key + ':' + e.defaultPrevented + ':' + e.target.id))")
        for k in ("F3", "F6", "F12"):
            b.key(k)
        b.waitfor("the browser's keys seen", "prevented.length === 3")
        held = [k for k in b.evaluate("prevented") if ":true:" in k]
        assert not held, "keys of the browser's the page held back: %r" % held
        b.evaluate("prevented.length = 0")

        b.key("x")
        readsuntil(b, c.folder, "the command keys screen", r"COMMAND\s+KEYS[\s\S]*enter\s+your\s+word\s+list", "6")
        # The text screen in words, for a screen reader.
        b.waitfor("the command keys in the live region",
                  "/COMMAND KEYS\\nESC: to quit the program\\nF10: to enter your word list/"
                  ".test(document.getElementById('spoken').textContent)")
        b.key("F10")
        readsuntil(b, c.folder, "the editor", r"Hit\s+ESC\s+to\s+quit", "6")
        b.waitfor("the editor's prompt in the live region",
                  "/Hit ESC to quit word entry.\\nEnter string up to 16 characters:/"
                  ".test(document.getElementById('spoken').textContent)")

        # A list of one word, saved as the editor ends, is in the browser's storage.
        kept = b.evaluate("document.body.dataset.kept")
        typekeys(b, "H a r b o u r Backspace r Enter")
        b.waitfor("the colour legend in the live region",
                  "/Enter number of shadow color:[\\s\\S]*0=BLACK/.test(document.getElementById('spoken').textContent)")
        typekeys(b, "1 Enter 1 4 Esc")
        b.waitfor("the new list in storage", "document.body.dataset.kept !== %r" % kept)
        # The editor's characters are typed into its text input, which hands them on.
        pressed = b.evaluate("prevented")
        notheld = [k for k in pressed if not k.endswith(":true:screen") and not k.endswith(":typing")]
        assert not notheld and len(pressed) == 17, "keys the browser kept its meaning of: %r of %r" % (notheld, pressed)

        # ... and is still there when the page is loaded again: the show grows that word.
        reload(b)
        assert b"Harbour" in stored(b), "the stored list after the reload is %r" % stored(b)
        readsuntil(b, c.folder, "the typed word", "Harbour", "7")

        # The list downloads as the very bytes the show reads.
        downloads = os.path.join(c.folder, "downloads")
        os.mkdir(downloads)
        b.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        b.evaluate("document.getElementById('download').click()")
        saved = os.path.join(downloads, "WORD.DAT")
        mine = stored(b)
        chrome.waituntil("the downloaded list", lambda: os.path.exists(saved) and os.path.getsize(saved) == len(mine))
        with open(saved, "rb") as f:
            assert f.read() == mine, "the download differs from the stored list"

        # Shift+F10 is a key of the show's too: it goes to the program, not to the browser's menu.
        b.key("F10", shift=True)
        readsuntil(b, c.folder, "the command keys screen", r"COMMAND\s+KEYS", "6")
        b.key("Esc")
        b.waitfor("the end", "document.body.dataset.state === 'ended'")
        said = note(b)
        assert re.search(r"ended", said) and re.search(r"start it again", said), "the page says %r" % said
    finally:
        b.close()


def checkemptylist(c):
    """A list saved just before the show waits for a key is in storage while it waits: ESC at
    the editor's first prompt leaves a list of no words, whose show only waits."""
    b = c.browser()
    try:
        c.start(b)
        toeditor(b)
        b.key("Esc")
        waitlist(b, "the list of no words in storage", b"\x1a", also="document.body.dataset.kept.endsWith(':1')")
    finally:
        b.close()


def checkkeyboard(c):
    """Keys go to the show only while the picture has focus; Tab leaves it; a control takes
    its own Enter and Space."""
    b = c.browser()
    try:
        c.start(b)
        b.waitfor("the picture with focus", "document.activeElement === document.getElementById('screen')")
        b.key("Tab")
        b.waitfor("focus gone on from the picture", "document.activeElement !== document.getElementById('screen')")
        b.call("Browser.setDownloadBehavior", behavior="deny")
        b.evaluate("window.clicks = 0; document.getElementById('download').addEventListener('click', () => clicks++);"
                   " document.getElementById('download').focus()")
        b.key("Enter")
        b.key("Space")
        b.waitfor("Enter and Space pressing the focused button", "clicks === 2")
        b.key("x")
        b.evaluate("document.getElementById('screen').focus()")
        b.key("y")
        b.waitfor("the command keys screen from the key typed on the picture", "document.body.dataset.screen === 'text'")
        # Only the key typed on the picture reached the show: the next key returns to it.
        b.key("z")
        b.waitfor("the show again", "document.body.dataset.screen === 'show'")
    finally:
        b.close()


def checkload(c):
    """A file that is no word list is refused, saying why, and the stored list stays; a list
    is taken at the show's next word, and the one it replaced comes back with one undo."""
    rng = random.Random(28)
    garbage = record("Tide", "1", "14") + b"\x89PNG\r\n\x1a\n" + bytes(15) + record("Moon", "2", "10") + b"\x1a"
    refused = [
        ("an empty file", b"", r"holds no word"),
        ("10 MB of random bytes", bytes(rng.getrandbits(8) for _ in range(10 * 1024 * 1024)), r"length is not whole words"),
        ("a record of bytes no typing gives", garbage, r"word 2 holds bytes"),
        ("an end byte alone", b"\x1a", r"holds no word"),
    ]
    b = c.browser()
    try:
        c.start(b)
        before = stored(b)
        png = os.path.join(c.folder, "picture.png")
        b.screenshot(png)
        with open(png, "rb") as f:
            refused.append(("a PNG picture", f.read(), r"length is not whole words|holds bytes"))
        for n, (name, content, why) in enumerate(refused):
            path = c.file("refused%d" % n, content)
            b.evaluate("document.getElementById('note').textContent = ''")
            load(b, path)
            b.waitfor("%s refused" % name, "/not taken/.test(document.getElementById('note').textContent)")
            said = note(b)
            assert re.search(why, said), "%s: the page says %r" % (name, said)
            assert stored(b) == before, "%s: the stored list changed" % name
        # Larger than any list: refused by its length before a byte of it is read.
        huge = c.file("huge", b"")
        os.truncate(huge, 3 << 30)
        load(b, huge)
        b.waitfor("a list of 3 GB refused", "/larger than any list/.test(document.getElementById('note').textContent)")
        assert stored(b) == before, "a list of 3 GB changed the stored list"

        # A list: taken, and the show grows its first word next, whichever word of the old
        # list it was at (the list is longer than the show has read of the old one); then undone.
        others = ["Tide %d" % n for n in range(1, 31)]
        taken = record("Lighthouse", "1", "14") + b"".join(record(w, "2", "10") for w in others) + b"\x1a"
        b.evaluate("window.samepage = true; window.labels = [];"
                   " new MutationObserver(() => labels.push(document.getElementById('screen').getAttribute('aria-label')))"
                   ".observe(document.getElementById('screen'), {attributeFilter: ['aria-label']})")
        load(b, c.file("taken", taken))
        waitlist(b, "the loaded list taken", taken)
        words = ["The word show: " + w for w in ["Lighthouse"] + others]
        b.waitfor("a word of the loaded list on view", "labels.some(l => %s.includes(l))" % json.dumps(words))
        first = b.evaluate("labels.find(l => %s.includes(l))" % json.dumps(words))
        assert first == words[0], "the first word of the loaded list shown is %r" % first
        b.waitfor("the loaded list in storage", "document.body.dataset.kept === webpage.keptsign()")
        b.click("#undo")
        waitlist(b, "the list before the load back", before)
        assert b.evaluate("window.samepage === true"), "the page was loaded again"
        assert b.evaluate("document.getElementById('undo').hidden"), "a second undo is offered"
        # What is stored is what is shown after a reload.
        b.waitfor("the undone list in storage", "document.body.dataset.kept === webpage.keptsign()")
        reload(b)
        assert stored(b) == before, "after the reload the stored list is %r" % stored(b)

        # A list typed after a load is the user's: the undo of the load is gone.
        load(b, c.file("taken", taken))
        b.waitfor("the undo of a second load", "!document.getElementById('undo').hidden")
        toeditor(b)
        typekeys(b, "S u n Enter 1 Enter 2 Enter Esc")
        waitlist(b, "the typed list", record("Sun", "1", "2") + b"\x1a")
        b.waitfor("the undo gone", "document.getElementById('undo').hidden")
    finally:
        b.close()


def checkphone(c):
    """At a phone's size with touch and no keyboard: the picture full width at the top, the
    keys under it; a tap is any key; the on-page keys and a text input do all the rest."""
    b = c.phone()
    try:
        c.start(b)
        b.waitfor("oddword's entry", "document.getElementById('oddword').textContent.length > 0")
        shot = os.path.join(c.folder, "phone.png")
        b.screenshot(shot, "body")
        x, y, w, h = b.box("#screen")
        assert x == 0 and y == 0 and w == 390 and abs(h - 390 * 3 / 4) < 1, "the picture is at %r" % [x, y, w, h]
        keys = b.box("#keys")
        assert keys[1] >= y + h and keys[3] > 0, "the keys are at %r, the picture at %r" % (keys, [x, y, w, h])
        wide = b.evaluate("document.documentElement.scrollWidth")
        assert wide <= 390, "the page is %d pixels wide" % wide
        flow = b.evaluate("getComputedStyle(document.getElementById('oddword')).whiteSpace")
        assert flow == "normal", "oddword's entry keeps its own line breaks (%s)" % flow

        b.tap("#screen")
        b.waitfor("the command keys screen from a tap", "document.body.dataset.screen === 'text'")
        b.tap("#keys [data-key='324']")
        b.waitfor("the editor from the F10 key", "document.body.dataset.screen === 'entry'")
        b.waitfor("the text input with focus", "document.activeElement === document.getElementById('typing')")
        kept = b.evaluate("document.body.dataset.kept")
        # What a phone's keyboard types arrives as text in the input.
        b.page("Input.insertText", text="Tidx")
        b.tap("#keys [data-key='8']")
        b.page("Input.insertText", text="e")
        b.tap("#keys [data-key='13']")
        b.waitfor("the word in the field, and the next prompt",
                  "/characters: Tide\\nEnter number of shadow color:/.test(document.getElementById('spoken').textContent)")
        b.page("Input.insertText", text="1")
        b.tap("#keys [data-key='13']")
        b.page("Input.insertText", text="14")
        b.waitfor("the next word's prompt", "/characters:$/m.test(document.getElementById('spoken').textContent)")
        # A phone's keyboard may send Backspace as a deletion in the input and no key: the
        # browser's own deletion (twice, the second after the first has been taken) and an
        # input event alone.
        b.page("Input.insertText", text="Sax")
        b.evaluate("document.execCommand('delete')")
        b.evaluate("document.execCommand('delete')")
        b.page("Input.insertText", text="eaq")
        b.evaluate("document.getElementById('typing').dispatchEvent("
                   "new InputEvent('input', {inputType: 'deleteContentBackward', bubbles: true}))")
        # A tap on the picture brings the keyboard back to a field that lost it.
        b.evaluate("document.activeElement.blur()")
        b.tap("#screen")
        b.waitfor("the text input with focus again", "document.activeElement === document.getElementById('typing')")
        b.tap("#keys [data-key='13']")
        b.waitfor("the second word in its field",
                  "/characters: Sea\\nEnter number of shadow color:/.test(document.getElementById('spoken').textContent)")
        b.page("Input.insertText", text="3")
        b.tap("#keys [data-key='13']")
        b.page("Input.insertText", text="11")
        b.waitfor("the third word's prompt", "/characters:$/m.test(document.getElementById('spoken').textContent)")
        b.tap("#keys [data-key='27']")
        b.waitfor("the typed list in storage", "document.body.dataset.kept !== %r" % kept)
        typed = record("Tide", "1", "14") + record("Sea", "3", "11") + b"\x1a"
        assert stored(b) == typed, "the list typed by touch is %r" % stored(b)
        b.waitfor("the show again", "document.body.dataset.screen === 'show'")
        b.tap("#keys [data-key='27']")
        b.waitfor("the end from the ESC key", "document.body.dataset.state === 'ended'")
    finally:
        b.close()


def aslines(text):
    """A pattern of the text's lines in order, as tesseract gives them: any spacing between
    words and after punctuation; each digit any one character, as the PC font's (its zero
    slashed) reads to it."""
    lines = []
    for line in text.splitlines():
        words = []
        for word in line.split():
            words.append("".join(r"\S" if ch.isdigit() else
                                 re.escape(ch) + (r"\s*" if not ch.isalnum() and i + 1 < len(word) else "")
                                 for i, ch in enumerate(word)))
        lines.append(r"\s+".join(words))
    return r"[\s\S]*".join(lines)


def checkphonetext(c):
    """At a phone's size and density the text screen's letters come out even, the PC's pixels
    each the same number of device pixels, softened at their edges: tesseract reads every line
    of the command keys screen in the device's own pixels."""
    b = c.phone()
    try:
        c.start(b)
        size = b.evaluate("(() => { const s = document.getElementById('screen'); return [s.width, s.height]; })()")
        assert size == [1170, 878], "the canvas is %r device pixels" % size
        b.tap("#screen")
        b.waitfor("the command keys screen", "document.body.dataset.screen === 'text' && "
                  "/^COMMAND KEYS/.test(document.getElementById('spoken').textContent)")
        screen = b.evaluate("document.getElementById('spoken').textContent")
        readsuntil(b, c.folder, "every line of the command keys screen", aslines(screen), "6", scale=1)
    finally:
        b.close()


def twotabs(c, b):
    """The page in two tabs, the second in front on the list the first stored: their
    (target, session)s."""
    c.start(b)
    first = (b.target, b.session)
    second = b.newtab()
    b.front(*second)
    c.start(b, stored=False)
    return first, second


def checktabs(c):
    """Two tabs: a list saved in one is taken by the other at its next word; a tab whose
    editor is open is told before its own save replaces the other's."""
    b = c.browser()
    try:
        first, second = twotabs(c, b)
        taken = record("Lighthouse", "1", "14") + b"\x1a"
        load(b, c.file("fortabs", taken))
        waitlist(b, "the list taken in the second tab", taken)
        b.front(*first)
        waitlist(b, "the list taken in the first tab", taken)
        b.waitfor("the first tab showing the new word",
                  "document.getElementById('screen').getAttribute('aria-label').endsWith(': Lighthouse')")

        toeditor(b)
        b.front(*second)
        other = record("Harbour", "2", "10") + b"\x1a"
        load(b, c.file("fortabs2", other))
        waitlist(b, "the other list taken in the second tab", other)
        b.front(*first)
        b.waitfor("the first tab telling its editor's user",
                  "/saved in another tab[\\s\\S]*typed here replaces it/.test(document.getElementById('note').textContent)")
        typekeys(b, "S e a Enter 3 Enter 1 1")
        # The entry ends while its tab is behind the other: the show goes on there only when
        # shown again, but the list it saved must reach the other tab now.
        b.behind(second)
        b.waitfor("the first tab hidden", "document.hidden")
        b.key("Esc")
        mine = record("Sea", "3", "11") + b"\x1a"
        waitlist(b, "the first tab's own list", mine)
        b.session = second[1]
        waitlist(b, "the second tab taking it", mine)
    finally:
        b.close()


# Holds a tab's writing back of its list: the write is done, the tab is not yet told of it
# until held() is called, as on a slow storage.
holdstore = """
const sync = FS.syncfs;
FS.syncfs = (populate, done) => sync(populate, (err) => {
  if (populate) done(err);
  else window.held = () => { delete window.held; FS.syncfs = sync; done(err); };
});
window.heard = null;
new BroadcastChannel('wordshow-list').onmessage = (e) => { window.heard = e.data; };
"""


def checktabsheard(c):
    """A save heard from another tab while this tab's own is still being stored is taken
    after it, and this tab's older list is not written back over it."""
    b = c.browser()
    try:
        first, second = twotabs(c, b)
        b.evaluate(holdstore)
        older = record("Lantern", "1", "14") + b"\x1a"
        load(b, c.file("older", older))
        b.waitfor("the second tab's list written, not yet told", "typeof window.held === 'function'")
        b.front(*first)
        newer = record("Compass", "2", "10") + b"\x1a"
        load(b, c.file("newer", newer))
        waitlist(b, "the first tab's list stored", newer, also="document.body.dataset.kept === webpage.keptsign()")
        saved = b.evaluate("webpage.keptsign()")
        b.front(*second)
        b.waitfor("the second tab hearing of it", "window.heard === %r" % saved)
        b.evaluate("window.held()")
        waitlist(b, "the second tab taking the newer list", newer)
        b.waitfor("the second tab knowing it stored", "document.body.dataset.kept === %r" % saved)
        b.front(*first)
        waitlist(b, "the first tab still on the newer list", newer)
    finally:
        b.close()


def checkhidden(c):
    """A page hidden behind another tab stands still, then goes on where it was."""
    b = c.browser()
    try:
        c.start(b)
        shown = (b.target, b.session)
        b.waitfor("a word on view", "/: \\w/.test(document.getElementById('screen').getAttribute('aria-label'))")
        b.evaluate("window.drawn = 0; const show = webpage.show; webpage.show = (...a) => { drawn++; show(...a); }")
        b.waitfor("the show drawing", "drawn > 0")
        b.behind(b.newtab())
        b.waitfor("the page hidden", "document.hidden")
        b.waitfor("the show standing still", "document.body.dataset.paused === 'hidden'")
        still = b.evaluate("[drawn, document.getElementById('screen').getAttribute('aria-label')]")
        # Round trips to the page while it is hidden: nothing is drawn meanwhile.
        for _ in range(20):
            assert b.evaluate("drawn") == still[0], "the hidden page drew"
        b.front(*shown)
        b.waitfor("the page shown again", "!document.hidden")
        b.waitfor("the show going on", "drawn > %d" % still[0])
        label = b.evaluate("document.getElementById('screen').getAttribute('aria-label')")
        assert label == still[1], "after being hidden the show is at %r, not %r" % (label, still[1])
    finally:
        b.close()


def checkoffline(c):
    """A manifest with the show's own icons; a worker that keeps the page's files, so that
    after the first visit the page opens offline; no file asked for is missing."""
    b = c.browser()
    try:
        b.page("Network.enable")
        c.start(b)
        b.waitfor("the worker in charge", "navigator.serviceWorker.controller !== null")
        manifest = b.evaluate("fetch('manifest.webmanifest').then(r => r.json())")
        assert manifest["display"] == "standalone" and manifest["name"], "the manifest is %r" % manifest
        for icon in manifest["icons"]:
            size = b.evaluate("new Promise(r => { const i = new Image(); i.onload = () => r(i.naturalWidth + 'x' + i.naturalHeight);"
                              " i.onerror = () => r('none'); i.src = %r; })" % icon["src"])
            assert size == icon["sizes"], "the icon %s is %s, not %s" % (icon["src"], size, icon["sizes"])
        caches = b.evaluate("caches.keys()")
        assert len(caches) == 1 and re.search(r"\d+\.\d+", caches[0]), "the caches are %r" % caches
        statuses = [(p["response"]["url"], p["response"]["status"]) for p in b.happened("Network.responseReceived")]
        missing = [s for s in statuses if s[1] >= 400]
        assert not missing, "files the page asked for and did not get: %r" % missing

        b.page("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
        reload(b, "the first picture offline")
    finally:
        b.close()


def checkfullscreen(c):
    """Full screen: the picture fills the screen at 4:3; ESC leaves full screen, not the show."""
    b = c.browser()
    try:
        c.start(b)
        b.click("#full")
        b.waitfor("full screen", "document.fullscreenElement !== null")
        b.waitfor("the picture filling the screen",
                  "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                  " return r.width === innerWidth && r.height === innerHeight; })()")
        b.evaluate("document.getElementById('screen').focus()")
        b.key("Esc")
        b.waitfor("full screen left", "document.fullscreenElement === null")
        chrome.commandkeys(b)
        assert b.evaluate("document.body.dataset.state") == "running", "ESC in full screen ended the show"
    finally:
        b.close()


def runs(row):
    """The lengths of the runs of lit pixels in a row."""
    found, n = [], 0
    for p in row + [(0, 0, 0)]:
        if sum(p) > 150:
            n += 1
        elif n:
            found.append(n)
            n = 0
    return found


def checksharp(c):
    """At a device pixel ratio of 2.05 each of the text screen's pixels is the same whole
    number of device pixels across."""
    b = chrome.browser(c.chromium, 1024, 860, scale=2.05)
    try:
        c.start(b)
        b.key("x")
        readsuntil(b, c.folder, "the command keys screen", r"MAND\s+KEYS", "6")
        shot = os.path.join(c.folder, "sharp.png")
        b.screenshot(shot, None)
        width, height, rows = chrome.pngpixels(shot)
        ratio = b.evaluate("devicePixelRatio")
        assert abs(ratio - 2.05) < 0.01, "the device pixel ratio is %s" % ratio
        x, y, w, h = [round(v * ratio) for v in b.box("#screen")]
        rows = [row[x:x + w] for row in rows[y:y + h]]
        lengths = sorted({n for row in rows for n in runs(row)})
        assert lengths and lengths[0] >= 2 and all(n % lengths[0] == 0 for n in lengths), \
            "strokes of %r device pixels across in a %dx%d picture" % (lengths, width, height)
    finally:
        b.close()


checks = {
    "lacking": checklacking,
    "show": checkshow,
    "emptylist": checkemptylist,
    "keyboard": checkkeyboard,
    "load": checkload,
    "phone": checkphone,
    "phonetext": checkphonetext,
    "tabs": checktabs,
    "tabsheard": checktabsheard,
    "hidden": checkhidden,
    "offline": checkoffline,
    "fullscreen": checkfullscreen,
    "sharp": checksharp,
}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--native", required=True, help="the native build tree whose tools the page's build runs")
    p.add_argument("--out", help="where the page is built (default: NATIVE/web)")
    p.add_argument("--page", help="a page already built, tried as it is")
    p.add_argument("--check", action="append", choices=sorted(checks), help="run only this check")
    args = p.parse_args()
    out = args.page or args.out or os.path.join(args.native, "web")

    chromium = chrome.findchromium()
    missing = [n for n, ok in (("emscripten (em++)", shutil.which("em++")), ("chromium", chromium),
                               ("tesseract", shutil.which("tesseract"))) if not ok]
    if missing:
        print("SKIP: the web page test needs %s (make deps installs them)" % ", ".join(missing))
        return skip

    if not args.page:
        # The page from the same targets as the native build, with that build's tools, on the
        # cores this test may run on.
        build = subprocess.run(["bash", os.path.join(args.source, "tools/webpage.sh"), args.native, out],
                               env=dict(os.environ, JOBS=str(len(os.sched_getaffinity(0)))))
        if build.returncode != 0:
            print("FAIL: the page did not build")
            return 1

    failed = []
    for name in args.check or checks:
        folder = tempfile.mkdtemp(prefix="webtest-")
        server, url = chrome.serve(out)
        try:
            checks[name](context(chromium, url, args.source, args.native, folder))
            print("ok: %s" % name)
        except (AssertionError, RuntimeError):
            traceback.print_exc()
            print("FAILED: %s" % name)
            failed.append(name)
        finally:
            server.shutdown()
            shutil.rmtree(folder, ignore_errors=True)
    print("%d passed, %d failed" % (len(args.check or checks) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
