// The word list in the browser's own storage: the program's folder is IndexedDB's (IDBFS),
// read in before the program starts and written back after the program saves. A sync writes
// all it changes in one IndexedDB transaction, and the program's save is a rename over the old
// list: what the storage holds is the old list or the new, never half of one.
(() => {
  const folder = '/list';
  const listpath = folder + '/WORD.DAT';
  let storing = false;     // the storage took the folder
  let keptsign = null;     // the list as last written back
  let syncing = false;
  let again = false;

  function sign() {
    try {
      const st = FS.stat(listpath);
      return st.mtime.getTime() + ':' + st.size;
    } catch (e) {
      return 'none';
    }
  }

  function keep(then) {
    if (!storing) {
      if (then) then();
      return;
    }
    const now = sign();
    if (now === keptsign && !then) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        webpage.say('The browser refused to store the word list: it is kept only until the page closes.', true);
      } else {
        keptsign = now;
        document.body.dataset.kept = now;
      }
      if (again) {
        again = false;
        keep();
      }
      if (then) then();
    });
  }

  webpage.keeplist = () => keep();
  webpage.currentlist = () => {
    try {
      return FS.readFile(listpath);
    } catch (e) {
      return null;
    }
  };
  // A list from the user's disk takes the place of the one in storage, then the show starts
  // over with it.
  webpage.replacelist = (bytes) => {
    const temporary = folder + '/.WORD.DAT.load';
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, listpath);
    keep(() => location.reload());
  };

  Module.preRun = [() => {
    FS.mkdir(folder);
    FS.chdir(folder);
    addRunDependency('wordlist');
    const begin = () => {
      keptsign = storing ? keptsign : null;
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
