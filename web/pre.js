// Runs inside the game's script before anything else. The page's query string becomes the
// program's arguments, and the save folder lives in the browser's IndexedDB: it is read before
// the game starts and written back after every save.
(function () {
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push(value === '' ? '--' + key : '--' + key + '=' + value);
  });
  Module['arguments'] = (Module['arguments'] || []).concat(args);
})();

var gapdriveSaveFolder = '/save';

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  // The game keeps its data in $XDG_DATA_HOME/gapdrive.
  ENV['XDG_DATA_HOME'] = gapdriveSaveFolder;
  FS.mkdir(gapdriveSaveFolder);
  FS.mount(IDBFS, {}, gapdriveSaveFolder);
  addRunDependency('gapdrive-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('The saved game could not be read from the browser storage: ' + error);
    removeRunDependency('gapdrive-save');
  });
}]);

(function () {
  var writing = false;
  var again = false;
  // One write at a time; a save during a write is written right after it.
  Module['gapdrivePersist'] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('The saved game could not be written to the browser storage: ' + error);
      if (again) {
        again = false;
        Module['gapdrivePersist']();
      }
    });
  };
})();

Module['printStats'] = function () {
  Module['ccall']('gapdrive_print_stats', null, [], []);
};

Module['printInterface'] = function () {
  Module['ccall']('gapdrive_print_interface', null, [], []);
};
