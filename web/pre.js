// The page's side of the game's start, run before main: the command line from the address, the
// save folder loaded from the browser's storage, and one game per browser (a second tab waits
// and says why). The game itself copies the folder back after its writes (WebStorage).
(function() {
  // "?level=5&region=FR&consent=accept" is the command line "--level 5 --region FR --consent accept";
  // a name without a value ("?colour-marks") is a switch. The game's own parser checks them.
  var args = [];
  if (typeof location !== 'undefined' && location.search) {
    new URLSearchParams(location.search).forEach(function(value, name) {
      if (!/^[a-z][a-z0-9-]*$/.test(name)) return;
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
  }
  Module['arguments'] = args;

  function notice(id, text) {
    if (Module['curbsideNotice']) Module['curbsideNotice'](id, text);
    else if (text) console.warn(text);
  }

  Module['curbsideStorage'] = 'pending';
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    ENV['CURBSIDE_DATA_DIR'] = '/save';
    ENV['CURBSIDE_CONTENT_DIR'] = '/content';

    // One game per browser: the lock is held for as long as this page lives. A page being
    // reloaded lets go of it a moment after the new one asks: a few tries before giving up.
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      addRunDependency('curbside-lock');
      var tries = 0;
      (function ask() {
        navigator.locks.request('curbside-game', {ifAvailable: true}, function(lock) {
          if (!lock) {
            if (++tries < 8) { setTimeout(ask, 250); return undefined; }
            Module['curbsideOpenElsewhere'] = true;
            notice('lock', 'Curbside is already open in another tab or window of this browser. ' +
                           'Close it there, then reload this page.');
            return undefined;  // the game does not start here
          }
          removeRunDependency('curbside-lock');
          return new Promise(function() {});  // never settles: kept until the page goes
        });
      })();
    }

    FS.mkdir('/save');
    addRunDependency('curbside-storage');
    function unavailable(why) {
      Module['curbsideStorage'] = 'unavailable';
      notice('storage', 'Your progress cannot be kept in this browser (' + why + '). ' +
                        'The game plays on, but a reload starts again.');
      removeRunDependency('curbside-storage');
    }
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) return unavailable('no storage is offered');
      FS.mount(IDBFS, {}, '/save');
      FS.syncfs(true, function(error) {
        if (error) return unavailable(String((error && (error.message || error.name)) || error));
        Module['curbsideStorage'] = 'indexeddb';
        removeRunDependency('curbside-storage');
      });
    } catch (e) {
      unavailable(String(e && e.message || e));
    }
  });

  // Last copies when the page goes to the background or away; the game saves on the same events.
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', function() {
      if (Module['curbsideStorage'] === 'indexeddb' && Module['calledRun']) {
        try { FS.syncfs(false, function() {}); } catch (e) {}
      }
    });
  }
})();
