// The page around the show: the canvas the machine is drawn on, the keys it is given, the
// messages in words, the word list's load and download, and oddword's line. The machine's
// front-end (web.cpp) calls the webpage object; storage.js adds the word list's side.
'use strict';

var Module = {};

const webpage = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const note = document.getElementById('note');
  const keys = [];
  let wake = null;

  // What the browser lacks stays in view: later news is told after it.
  let lacking = '';
  function say(text, problem) {
    if (problem) lacking = text;
    note.textContent = problem || !lacking ? text : lacking + '\n' + text;
    note.classList.toggle('problem', !!lacking);
  }

  // Keys as the front-end takes them (web.h): a character below 100h, 100h + scan code for an
  // extended key, 10000h + modifier * 100h + n for Fn.
  const named = {
    Escape: 27, Enter: 13, Backspace: 8, Tab: 9,
    Home: 0x147, ArrowUp: 0x148, PageUp: 0x149, ArrowLeft: 0x14B, ArrowRight: 0x14D,
    End: 0x14F, ArrowDown: 0x150, PageDown: 0x151, Insert: 0x152, Delete: 0x153,
  };
  function keycode(e) {
    if (e.isComposing) return -1;
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (f) return 0x10000 | ((e.altKey ? 3 : e.ctrlKey ? 2 : e.shiftKey ? 1 : 0) << 8) | Number(f[1]);
    if (e.ctrlKey || e.altKey || e.metaKey) return -1;   // the browser's own shortcuts stay its own
    if (e.key in named) return named[e.key];
    if (e.key.length === 1) {
      const c = e.key.charCodeAt(0);
      if (c >= 32 && c < 127) return c;
    }
    return -1;
  }
  window.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement || document.body.dataset.state !== 'running') return;
    const code = keycode(e);
    if (code < 0) return;
    e.preventDefault();
    keys.push(code);
    if (wake) wake();
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // Every mode fills the same 4:3 picture, as on the PC's monitor, as large as the page has
  // room for above its footer.
  const room = document.querySelector('main');
  function fit() {
    const w = Math.min(room.clientWidth, Math.floor(room.clientHeight * 4 / 3));
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor(w * 3 / 4) + 'px';
  }
  new ResizeObserver(fit).observe(room);
  fit();

  function blank(memory, at, w, x0, y0, x1, y1) {
    const pixels = new Uint32Array(memory, at, w * y1);
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x)
        if (pixels[y * w + x] & 0xFFFFFF) return false;
    return true;
  }

  const page = {
    say,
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
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      const picture = new ImageData(new Uint8ClampedArray(memory, at, w * h * 4), w, h);
      context.putImageData(picture, 0, 0, x0, y0, x1 - x0, y1 - y0);
      // The first picture is the first that shows anything: the blank screens before it
      // do not count.
      if (!document.body.dataset.firstpicture && !blank(memory, at, w, x0, y0, x1, y1)) {
        document.body.dataset.firstpicture = String(performance.now());
        say('Keys go to the show while the page has focus.');
      }
    },
    takekey() { return keys.length ? keys.shift() : -1; },
    // Resolves when a key comes, or after ms (ms < 0: only for a key). No timer runs while the
    // show waits for a key on a screen with nothing blinking.
    waitkey(ms) {
      if (keys.length) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = 0;
        wake = () => {
          wake = null;
          clearTimeout(timer);
          resolve();
        };
        if (ms >= 0) timer = setTimeout(wake, ms);
      });
    },
    ended() {
      document.body.dataset.state = 'ended';
      keys.length = 0;
      say('The show has ended. Reload the page, or press Start again, to start it again.');
      document.getElementById('again').hidden = false;
    },
    // storage.js fills these in once the runtime is there.
    keeplist() {},
    replacelist() {},
    currentlist() { return null; },
  };

  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('load').addEventListener('change', (e) => {
    const file = e.target.files[0];
    if (!file) return;
    file.arrayBuffer().then((bytes) => page.replacelist(new Uint8Array(bytes)),
      () => say('The file could not be read.', true));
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
  webpage.say('This browser cannot run WebAssembly, which the show is built as: ' +
    'a current Chrome, Firefox, Safari or Edge can.', true);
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
}
