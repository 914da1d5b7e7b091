// Runs before the game's main: the saves folder is the browser's persistent storage (IndexedDB),
// read in before the game opens its saves, and written back after each flush of the saves store.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = "/saves";
  FS.mkdir(folder);
  if (typeof indexedDB === "undefined") {
    // No persistent storage here (node, or a browser without it): the saves last as long as the page.
    console.warn("This browser keeps no saved progress: it has no IndexedDB.");
    Module["tessaroidPersistSaves"] = function () {};
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency("saves");
  FS.syncfs(true, function (error) {
    // Unreadable storage (private windows may refuse it) leaves an empty folder: the game starts
    // from fresh saves and says so if it cannot write them.
    if (error) console.warn("The saved progress could not be read from the browser's storage: " + error);
    removeRunDependency("saves");
  });

  // One copy to the storage at a time; a flush during a copy asks for one more after it.
  var copying = false;
  var again = false;
  Module["tessaroidPersistSaves"] = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn("The saved progress could not be written to the browser's storage: " + error);
      Module["tessaroidSavesPersisted"] = (Module["tessaroidSavesPersisted"] || 0) + 1;
      if (again) { again = false; Module["tessaroidPersistSaves"](); }
    });
  };
});
