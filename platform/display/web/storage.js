// The word list in the browser's own storage: the program's folder is IndexedDB's (IDBFS),
// read in before the program starts and written back after the program saves. A sync writes
// all it changes in one IndexedDB transaction, and the program's save is a rename over the old
// list: what the storage holds is the old list or the new, never half of one. Tabs of the page
// tell each other of a save; each takes the other's list at the show's next word.
(() => {
  const folder = '/list';
  const listpath = folder + '/WORD.DAT';
  const undopath = folder + '/.WORD.DAT.undo';   // the list a load replaced, for one undo
  const undo = document.getElementById('undo');
  const tabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('wordshow-list') : null;
  let storing = false;     // the storage took the folder
  let keptsign = null;     // the list the storage holds, as far as this tab knows
  let refusedsign = null;  // a list the storage refused: not tried again until another
  let busy = false;        // a sync under way; they run one at a time
  let heard = null;        // a list another tab saved, not yet taken here
  let told = null;         // the one of those this tab's editor user was told of
  let waiting = [];        // what waits for this tab's list to be stored
  let undoable = null;     // the list the undo goes back from; another list drops the undo

  function sign() {
    try {
      const st = FS.stat(listpath);
      return st.mtime.getTime() + ':' + st.size;
    } catch (e) {
      return 'none';
    }
  }
  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }
  function showundo() {
    undo.hidden = !exists(undopath);
  }

  // The list's next step, one sync at a time: this tab's own save first (newer than what was
  // heard before it, and the editor's user was told it replaces the other's), then a list
  // another tab saved, then what waits is told. Called at every change of either and after
  // every sync, so that nothing asked for waits on a later call.
  function settle() {
    if (busy) return;
    const now = sign();
    if (storing && now !== keptsign && now !== refusedsign) {
      store(now);
      return;
    }
    if (storing && heard !== null && heard !== keptsign) {
      if (document.body.dataset.screen !== 'entry') {
        takeheard();
        return;
      }
      if (told !== heard) {
        told = heard;
        webpage.say('A word list was saved in another tab. The list typed here replaces it ' +
          'when its entry ends (ESC); to keep the other, reload this page instead.');
      }
    }
    const done = waiting;
    waiting = [];
    for (const f of done) f();
  }

  // This tab's list written back, and the other tabs told of it. What was heard before it is
  // replaced by it; what is heard while it is written is still to be taken.
  function store(now) {
    busy = true;
    heard = null;
    if (now !== undoable && exists(undopath)) {
      FS.unlink(undopath);   // a list saved since the load: the undo would undo that too
      showundo();
    }
    FS.syncfs(false, (err) => {
      busy = false;
      if (err) {
        refusedsign = now;
        webpage.say('The browser refused to store the word list: it is kept only until the page closes.', true);
      } else {
        keptsign = now;
        document.body.dataset.kept = now;
        if (tabs) tabs.postMessage(now);
      }
      settle();
    });
  }

  // The list another tab saved, taken from the storage; the show reads it from its next word.
  function takeheard() {
    busy = true;
    heard = null;
    FS.syncfs(true, (err) => {
      busy = false;
      if (!err) {
        keptsign = sign();
        undoable = keptsign;
        document.body.dataset.kept = keptsign;
        newlist();
        showundo();
        webpage.say('The word list saved in another tab is shown from the next word on.');
      }
      settle();
    });
  }

  // Stores the list when it changed; then (once stored, or at once) is called.
  function keep(then) {
    if (then) waiting.push(then);
    settle();
  }
  if (tabs) {
    tabs.onmessage = (e) => {
      if (!storing) return;   // the storage's own list is read in before the show starts
      heard = e.data;
      settle();
    };
  }

  webpage.keeplist = () => keep();
  webpage.keptsign = sign;   // the list as it is now, as dataset.kept tells the stored one
  webpage.currentlist = () => {
    try {
      return FS.readFile(listpath);
    } catch (e) {
      return null;
    }
  };

  // A list from the user's disk, read as the show reads a list (wordshow/pagelist.cpp) before it takes
  // the stored one's place; the show goes on with it from its next word. The list it replaces
  // is kept for one undo.
  // f called with text as a C string in the program's memory.
  function withcstring(text, f) {
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    const result = f(at);
    _free(at);
    return result;
  }
  // Why a file is no word list (wordshow/pagelist.cpp); '' when it is one.
  function fault(arg) {
    const text = typeof arg === 'number' ? _weblistsizefault(arg) : withcstring(arg, _weblistfault);
    return text ? UTF8ToString(text) : '';
  }
  // The show reads the list just replaced under it from its first record (wordshow/pagelist.cpp).
  function newlist() {
    _webnewlist();
  }
  function refuse(why) {
    webpage.say('That file was not taken: ' + why + '. The word list is as it was.');
  }
  webpage.loadlist = (file) => {
    if (document.body.dataset.screen === 'entry') {
      refuse('the editor is taking a list (end it with ESC first)');
      return;
    }
    const toolarge = fault(file.size);
    if (toolarge) {
      refuse(toolarge);
      return;
    }
    file.arrayBuffer().then((bytes) => {
      const list = new Uint8Array(bytes);
      const temporary = '.WORD.DAT.load';   // read by the show's reader before it is taken
      const temporarypath = folder + '/' + temporary;
      try {
        FS.writeFile(temporarypath, list);
      } catch (e) {
        refuse('the page has no room for it');
        return;
      }
      const why = fault(temporary);
      FS.unlink(temporarypath);
      if (why) {
        refuse(why);
        return;
      }
      // In place, so that the show's open list is this one from its next word.
      if (exists(listpath)) FS.writeFile(undopath, FS.readFile(listpath));
      FS.writeFile(listpath, list);
      undoable = sign();
      newlist();
      showundo();
      keep(() => webpage.say('The list from ' + file.name + ' is shown from the next word on.'));
    }, () => refuse('the browser could not read it'));
  };
  undo.addEventListener('click', () => {
    if (!exists(undopath)) return;
    FS.writeFile(listpath, FS.readFile(undopath));
    FS.unlink(undopath);
    newlist();
    showundo();
    keep(() => webpage.say('The list the load replaced is back, from the next word on.'));
  });

  Module.preRun = [() => {
    FS.mkdir(folder);
    FS.chdir(folder);
    addRunDependency('wordlist');
    const begin = () => {
      keptsign = storing ? keptsign : null;
      if (storing && keptsign !== 'none') document.body.dataset.kept = keptsign;
      undoable = keptsign;
      showundo();
      removeRunDependency('wordlist');
    };
    // The demo list, the first time this browser shows the show.
    const demo = () => fetch('WORD.DAT')
      .then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
      .then((b) => { FS.writeFile(listpath, new Uint8Array(b)); keep(); },
        () => webpage.say('The demo word list could not be loaded; the show starts without one.', true));
    const refused = () => {
      storing = false;
      webpage.say('This browser refuses the page its storage (IndexedDB): the show runs, ' +
        'but a word list typed here is lost when the page closes.', true);
      demo().then(begin);
    };
    if (typeof indexedDB === 'undefined' || indexedDB === null) {
      refused();
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      refused();
      return;
    }
    FS.syncfs(true, (err) => {
      if (err) {
        refused();
        return;
      }
      storing = true;
      keptsign = sign();
      if (keptsign === 'none') demo().then(begin);
      else begin();
    });
  }];
})();
