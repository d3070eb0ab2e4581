// Runs inside barrage.js before the game starts. The data folder (the key-value store, the analytics
// file) is kept in the page's IndexedDB storage: it is filled from there before main runs and copied
// back after every save. The address may choose the first scene and the seed: ?scene=Level01&seed=7.
Module.arguments = ['--assets', '/assets', '--data-dir', '/data'];
(function () {
  var query = new URLSearchParams(location.search);
  ['scene', 'seed'].forEach(function (name) {
    if (query.has(name)) Module.arguments.push('--' + name, query.get(name));
  });
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data-folder');
  FS.syncfs(true, function (error) {
    // Without browser storage (a private window may refuse it) the game still plays, from defaults.
    if (error) console.error('The browser storage cannot be read (' + error + '); progress starts from defaults');
    removeRunDependency('data-folder');
  });
});
