// The page around the show: the canvas the machine is drawn on, the keys it is given (from the
// keyboard while the picture has focus, from the on-page keys and a text input for touch), the
// screens in words, full screen, the word list's load and download, and oddword's line. The
// machine's front-end (web.cpp) calls the webpage object; storage.js adds the word list's side.
'use strict';

var Module = {};

const webpage = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const note = document.getElementById('note');
  const typing = document.getElementById('typing');
  const spoken = document.getElementById('spoken');
  const keys = [];
  let wake = null;
  let shown = null;

  // What the browser lacks stays in view: later news is told after it.
  let lacking = '';
  function say(text, problem) {
    if (problem) lacking = text;
    note.textContent = problem || !lacking ? text : lacking + '\n' + text;
    note.classList.toggle('problem', !!lacking);
  }
  say('Starting the show\u2026');

  function give(code) {
    if (document.body.dataset.state !== 'running') return;
    keys.push(code);
    if (wake) wake();
  }

  // Keys as the front-end takes them (web.h): a character below 100h, 100h + scan code for an
  // extended key, 10000h + modifier * 100h + n for Fn. Only the keys the show uses are taken
  // from the browser: the typed characters, Enter, ESC, Backspace, Left arrow (the editor's
  // erase), F10 and Shift+F10; every other key keeps its meaning on the page. In full screen
  // ESC is the browser's, which leaves full screen.
  const named = { Escape: 27, Enter: 13, Backspace: 8, ArrowLeft: 0x14B };
  function keycode(e) {
    if (e.isComposing || e.ctrlKey || e.altKey || e.metaKey) return -1;
    if (e.key === 'F10') return 0x10000 | ((e.shiftKey ? 1 : 0) << 8) | 10;
    if (e.key === 'Escape' && document.fullscreenElement) return -1;
    if (e.key in named) return named[e.key];
    if (e.key.length === 1) {
      const c = e.key.charCodeAt(0);
      if (c >= 32 && c < 127) return c;
    }
    return -1;
  }
  canvas.addEventListener('keydown', (e) => {
    if (document.body.dataset.state !== 'running') return;
    const code = keycode(e);
    if (code < 0) return;
    e.preventDefault();
    give(code);
  });

  // The text input of the editor's prompts: what is typed reaches the field as typed keys,
  // from a phone's keyboard as from any other. Some phone keyboards send no key event for
  // Backspace, only an input event, and nothing at all in an empty input: the input always
  // holds one character of its own, the cursor after it, for Backspace to take, and a
  // deletion backwards (by key or by input event alone) is the field's Backspace.
  const kept = '\u00a0';
  function keepone() {
    if (typing.value !== kept) typing.value = kept;
    typing.setSelectionRange(1, 1);
  }
  keepone();
  typing.addEventListener('focus', keepone);
  typing.addEventListener('keydown', (e) => {
    if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) return;   // see input
    const code = keycode(e);
    if (code < 0) return;
    e.preventDefault();
    give(code);
  });
  const backwards = (e) => /^delete.*Backward$/.test(e.inputType || '');
  typing.addEventListener('beforeinput', (e) => {
    if (!backwards(e) || !e.cancelable) return;   // else the input event tells it
    e.preventDefault();
    give(8);
  });
  typing.addEventListener('input', (e) => {
    if (backwards(e) || (!e.inputType && !typing.value.startsWith(kept))) give(8);
    for (const c of typing.value) {
      const code = c.charCodeAt(0);
      if (code >= 32 && code < 127) give(code);
    }
    keepone();
  });

  // A tap on the picture is any key; while the editor waits for text it brings up the
  // keyboard instead, focusing the input within the tap's click, the moment a phone's browser
  // takes as the user's own. A click gives the picture the keyboard's focus.
  let touched = false;
  canvas.addEventListener('pointerdown', (e) => {
    touched = e.pointerType !== 'mouse';
    if (!touched) {
      canvas.focus();
      return;
    }
    e.preventDefault();
    if (document.body.dataset.screen !== 'entry') give(32);
  });
  canvas.addEventListener('click', () => {
    if (touched && document.body.dataset.screen === 'entry') typing.focus();
  });
  const onpage = document.querySelectorAll('[data-on]');
  const keyrow = document.getElementById('keys');
  for (const button of document.querySelectorAll('#keys button')) {
    // A key tapped while typing leaves the phone's keyboard up.
    button.addEventListener('mousedown', (e) => {
      if (document.activeElement === typing) e.preventDefault();
    });
    button.addEventListener('click', () => {
      const code = Number(button.dataset.key);
      give(code);
      // F10 opens the editor: the input takes focus within the tap, as a phone asks.
      if (code === 324) typing.parentElement.hidden = false;
      if (code === 324 || document.body.dataset.screen === 'entry') typing.focus();
    });
  }

  // The screen in words: the picture labelled with the word on view, the text screens told in
  // the live region (again only when more than the line being typed on changed).
  const screens = ['show', 'text', 'entry'];
  let toldkey = '';
  function screen(kind, text, cursorline) {
    const name = screens[kind];
    const was = document.body.dataset.screen;
    document.body.dataset.screen = name;
    for (const item of onpage) item.hidden = !item.dataset.on.split(' ').includes(name);
    if (kind === 0) {
      canvas.setAttribute('aria-label', text ? 'The word show: ' + text : 'The word show');
    } else {
      canvas.setAttribute('aria-label', 'The word show\'s text screen, told below');
      const lines = text.split('\n');
      const key = kind + ':' + lines.filter((line, i) => i !== cursorline).join('\n');
      if (key !== toldkey) spoken.textContent = text;
      toldkey = key;
    }
    if (kind === 0) toldkey = '';
    const focus = document.activeElement;
    if (kind === 2 && was !== 'entry' && (focus === canvas || focus === document.body || keyrow.contains(focus)))
      typing.focus();
    if (kind !== 2 && document.activeElement === typing) canvas.focus();
  }

  // The picture in PC pixels, drawn onto the canvas in device pixels: every mode fills the same
  // 4:3 picture, a whole multiple of 640x480 where one fits (web.cpp's webplace), so that each
  // PC pixel is the same whole number of device pixels across; as large as fits where none
  // does, and on a narrow screen, whose picture spans its width. There the scale is seldom
  // whole, and nearest sampling would make the PC's pixels unevenly one or two device pixels
  // wide: the picture is enlarged by nearest to the whole multiple at or above its place
  // (which keeps every PC pixel the same size) and that is smoothed to the place, so that the
  // pixels stay even and an edge is soft by at most one device pixel, as in the window's sharp
  // scaling.
  const narrow = matchMedia('(max-width: 700px), (orientation: portrait)');
  narrow.addEventListener('change', () => {
    place = null;
    context.fillRect(0, 0, canvas.width, canvas.height);
    paint();
  });
  const picture = document.createElement('canvas');
  picture.width = 0;
  const drawn = picture.getContext('2d', { alpha: false });
  const enlarged = document.createElement('canvas');
  const enlarging = enlarged.getContext('2d', { alpha: false });
  let place = null;
  function placement() {
    if (!place && typeof Module._webplace === 'function' && canvas.width > 0) {
      const at = Module._webplace(canvas.width, canvas.height, narrow.matches ? 0 : 1) >> 2;
      place = Array.from(Module.HEAP32.subarray(at, at + 4));
    }
    return place;
  }
  // Draws the part x0, y0 to x1, y1 of the picture (all of it without one) in its place.
  function paint(x0 = 0, y0 = 0, x1 = picture.width, y1 = picture.height) {
    const p = placement();
    if (!p || !picture.width || !context) return;
    const w = picture.width, h = picture.height;
    const kx = Math.max(1, Math.ceil(p[2] / w)), ky = Math.max(1, Math.ceil(p[3] / h));
    const whole = p[2] % 640 === 0 && p[3] % 480 === 0;   // a whole multiple of 640x480
    if (whole || (kx * w === p[2] && ky * h === p[3])) {
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, 0, 0, w, h, p[0], p[1], p[2], p[3]);
      return;
    }
    if (enlarged.width !== kx * w || enlarged.height !== ky * h) {
      enlarged.width = kx * w;
      enlarged.height = ky * h;
      x0 = y0 = 0;
      x1 = w;
      y1 = h;
    }
    enlarging.imageSmoothingEnabled = false;
    enlarging.drawImage(picture, x0, y0, x1 - x0, y1 - y0, x0 * kx, y0 * ky, (x1 - x0) * kx, (y1 - y0) * ky);
    // The device pixels that show the part, with one more on each side for the blend there.
    const left = Math.max(p[0], p[0] + Math.floor(x0 * p[2] / w) - 1);
    const top = Math.max(p[1], p[1] + Math.floor(y0 * p[3] / h) - 1);
    const right = Math.min(p[0] + p[2], p[0] + Math.ceil(x1 * p[2] / w) + 1);
    const bottom = Math.min(p[1] + p[3], p[1] + Math.ceil(y1 * p[3] / h) + 1);
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';   // bilinear
    context.drawImage(enlarged, p[0], p[1], p[2], p[3]);
    context.restore();
  }
  new ResizeObserver((entries) => {
    const e = entries[entries.length - 1];
    const box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
    const w = box ? box.inlineSize : Math.round(e.contentRect.width * devicePixelRatio);
    const h = box ? box.blockSize : Math.round(e.contentRect.height * devicePixelRatio);
    if (w === canvas.width && h === canvas.height) return;
    canvas.width = w;   // clears it to black: the bars
    canvas.height = h;
    place = null;
    paint();
  }).observe(canvas, { box: 'device-pixel-content-box' });

  function blank(memory, at, w, x0, y0, x1, y1) {
    const pixels = new Uint32Array(memory, at, w * y1);
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x)
        if (pixels[y * w + x] & 0xFFFFFF) return false;
    return true;
  }

  // While the page is hidden the show stands still, waiting on nothing but being shown again.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && shown) shown();
  });
  function untilshown(done) {
    document.body.dataset.paused = 'hidden';
    shown = () => {
      shown = null;
      delete document.body.dataset.paused;
      done();
    };
  }

  const page = {
    say,
    screen,
    open() {
      if (!context) {
        say('This browser gives the page no canvas to draw the show on.', true);
        return 0;
      }
      document.body.dataset.state = 'running';
      canvas.focus();
      return 1;
    },
    show(memory, at, w, h, x0, y0, x1, y1) {
      if (picture.width !== w || picture.height !== h) {
        picture.width = w;
        picture.height = h;
      }
      const pixels = new ImageData(new Uint8ClampedArray(memory, at, w * h * 4), w, h);
      drawn.putImageData(pixels, 0, 0, x0, y0, x1 - x0, y1 - y0);
      paint(x0, y0, x1, y1);
      // The first picture is the first that shows anything: the blank screens before it
      // do not count.
      if (!document.body.dataset.firstpicture && !blank(memory, at, w, x0, y0, x1, y1)) {
        document.body.dataset.firstpicture = String(performance.now());
        say('Keys go to the show while the picture has focus (Tab moves on); on a touch ' +
          'screen tap the picture or the keys under it.');
      }
    },
    takekey() { return keys.length ? keys.shift() : -1; },
    // Resolves when a key comes, or after ms (ms < 0: only for a key). No timer runs while the
    // show waits for a key on a screen with nothing blinking, nor while the page is hidden.
    waitkey(ms) {
      if (keys.length) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          wake = null;
          shown = null;
          delete document.body.dataset.paused;
          clearTimeout(timer);
          resolve();
        };
        wake = done;
        if (document.hidden) untilshown(done);
        else if (ms >= 0) timer = setTimeout(done, ms);
      });
    },
    waitshown() {
      if (!document.hidden) return Promise.resolve();
      return new Promise((resolve) => untilshown(resolve));
    },
    ended() {
      document.body.dataset.state = 'ended';
      keys.length = 0;
      say('The show has ended. Reload the page, or press Start again, to start it again.');
      document.getElementById('again').hidden = false;
    },
    // storage.js fills these in once the runtime is there.
    keeplist() {},
    loadlist() {},
    currentlist() { return null; },
  };

  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('load').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) page.loadlist(file);
  });
  document.getElementById('download').addEventListener('click', () => {
    const bytes = page.currentlist();
    if (!bytes) {
      say('There is no word list to download yet.', true);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'WORD.DAT';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });

  // Full screen: the picture alone, filling the screen at 4:3.
  const full = document.getElementById('full');
  const room = document.getElementById('room');
  if (!room.requestFullscreen) full.hidden = true;
  full.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else room.requestFullscreen().then(() => canvas.focus(), () => say('The browser refused full screen.'));
  });
  document.addEventListener('fullscreenchange', () => {
    full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });
  return page;
})();

// Each program is a script of its own; one that cannot load says so.
function startprogram(src, then) {
  const script = document.createElement('script');
  script.src = src;
  script.onload = then || null;
  script.onerror = () => webpage.say('The page could not load ' + src + '.', true);
  document.body.appendChild(script);
}

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  webpage.say('The show is built as WebAssembly, and this browser gives the page none: ' +
    'WebAssembly is turned off here, or a policy or an extension withholds it.', true);
} else {
  Module.onAbort = (what) => webpage.say('The show stopped with an error: ' + what, true);
  Module.print = (line) => webpage.say(line);
  Module.printErr = (line) => console.warn(line);
  startprogram('wordshow.js');
  const line = document.getElementById('oddword');
  startprogram('oddword.js', () => {
    oddwordmodule({
      print: (text) => { line.textContent += (line.textContent ? '\n' : '') + text; },
      printErr: (text) => console.warn(text),
    });
  });
  // The page's files kept for going offline, where the browser has workers for that.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('worker.js').catch((e) => console.warn('no offline copy: ' + e));
    });
  }
}
