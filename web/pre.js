// Runs inside the game's script before main(): the data folder in the browser's
// storage, the safe-area insets, the first-touch audio unlock.
(function () {
  var params = new URLSearchParams(location.search);

  // ?verbose echoes the game's log lines (the checks read them).
  if (params.has('verbose')) Module['arguments'] = ['--verbose'];

  // The data folder is an IndexedDB file system, filled from the browser's
  // storage before main() runs; the game syncs it back after every save.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['POPURINO_DATA_DIR'] = '/data';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('popurino-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('popurino: the saved data could not be read: ' + err);
      removeRunDependency('popurino-data');
    });
  });

  // Safe-area insets (top, right, bottom, left) in CSS pixels: from the
  // browser's env(safe-area-inset-*) (a phone's notch), or from ?insets=T,R,B,L.
  var forced = (params.get('insets') || '').split(',').map(Number);
  function measureInsets() {
    if (forced.length === 4 && forced.every(function (v) { return v >= 0; })) {
      Module['popurinoInsets'] = forced;
      return;
    }
    var probe = document.getElementById('safe-area-probe');
    if (!probe) return;
    var s = getComputedStyle(probe);
    Module['popurinoInsets'] = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft]
      .map(function (v) { return parseFloat(v) || 0; });
  }
  measureInsets();
  window.addEventListener('resize', measureInsets);
  window.addEventListener('orientationchange', measureInsets);

  // SDL places a mouse press where the pointer last moved, and a touch moves
  // SDL's pointer too. A browser sends no move before a press on the spot of
  // the previous one, so after a touch elsewhere that press would land at the
  // touch: a move to the press's own spot goes to SDL first.
  function movePointerFirst(e) {
    var canvas = Module['canvas'];
    if (!e.isTrusted || e.target !== canvas) return;
    canvas.dispatchEvent(new MouseEvent('mousemove', {
      bubbles: true, clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY,
      buttons: e.buttons }));
  }
  document.addEventListener('mousedown', movePointerFirst, true);
  document.addEventListener('mouseup', movePointerFirst, true);

  // Browsers start audio only after a gesture: a touch, click or key resumes
  // the audio output that SDL opened. A touchstart does not count as one in
  // every browser (the touchend that follows does), so the listeners stay until
  // the output really runs.
  var gestures = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'];
  function unlockAudio() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'running') {
      gestures.forEach(function (t) { document.removeEventListener(t, unlockAudio, true); });
      return;
    }
    ctx.resume().then(unlockAudio, function () {});
  }
  gestures.forEach(function (t) { document.addEventListener(t, unlockAudio, true); });
  Module['popurinoAudioState'] = function () {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  };
})();
