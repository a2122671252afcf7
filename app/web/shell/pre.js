// Part of pinfall.js, run before the game starts: the saves folder lives in IndexedDB, read before the
// game boots and written back after every saved change (the game asks through Module.pinfallSync).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  performance.mark('pinfall-code-ready');  // the code compiled; the data file may still be on its way
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pinfall-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('pinfall: the saved progress in this browser cannot be read (' + err + '); playing without it');
    performance.mark('pinfall-saves-read');
    removeRunDependency('pinfall-saves');
  });
});

(function () {
  var running = false, again = false;
  Module.pinfallSyncs = 0;  // copies finished, for the page and its test
  Module.pinfallSyncing = function () { return running || again; };
  Module.pinfallSync = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('pinfall: progress could not be saved in this browser (' + err + ')');
      else Module.pinfallSyncs++;
      if (again) { again = false; Module.pinfallSync(); }
    });
  };
})();
