// Runs before the program: the data folder lives in the browser's IndexedDB. It is mounted and read
// back before main (the run waits on it), and Module.platefulSync copies it back after durable writes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/plateful');
  FS.mount(IDBFS, {}, '/plateful');
  addRunDependency('plateful-data');
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn('plateful: the saved data could not be read back (' + error + '); starting fresh');
    }
    removeRunDependency('plateful-data');
  });
});

// One copy at a time; a request while one runs makes one more afterwards. platefulSyncs counts the
// copies that finished, so the page (and its test) can wait for a save to be stored.
Module['platefulSyncs'] = 0;
Module['platefulSync'] = (function() {
  var busy = false;
  var again = false;
  return function sync() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function(error) {
      busy = false;
      if (error) {
        console.warn('plateful: the data folder could not be stored (' + error + ')');
      } else {
        Module['platefulSyncs']++;
      }
      if (again) {
        again = false;
        sync();
      }
    });
  };
})();
