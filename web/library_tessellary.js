// Runtime helpers that SDL 2.26's browser code calls but Emscripten 3.1.6 leaves out unless
// something asks for them: main_web.cpp calls tessellary_runtime_helpers, which pulls them in.
// Beside them, the page's vibrator for the game's short buzz.
mergeInto(LibraryManager.library, {
  tessellary_runtime_helpers__deps: ['$dynCall'],
  tessellary_runtime_helpers: function() {},

  // A vibrator is worth a switch only on a touch screen: desktop browsers offer the call too.
  tessellary_can_vibrate: function() {
    const touch = navigator.maxTouchPoints > 0 ||
        (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches);
    return typeof navigator.vibrate === 'function' && touch ? 1 : 0;
  },
  tessellary_vibrate: function(milliseconds) {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
      // A page without the user's activation yet may refuse: the buzz is only a nicety.
    }
  },

  // The strips of the screen the system covers (a notch, rounded corners, a home bar), in CSS
  // px, as the page's CSS knows them (env(safe-area-inset-*), which viewport-fit=cover fills):
  // read now and whenever they may change, and handed to tessellary_safe_area_changed. A turn
  // comes with a resize; a browser that changes them without one is caught within half a second.
  tessellary_watch_safe_area: function() {
    const probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
        'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
        'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    let last = '';
    function read() {
      const style = getComputedStyle(probe);
      const inset = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
          .map(value => parseFloat(value) || 0);
      const key = inset.join(',');
      if (key === last) return;
      last = key;
      Module['_tessellary_safe_area_changed'](inset[0], inset[1], inset[2], inset[3]);
      // What the game was given last, and how many frames it had drawn then (the next one is
      // laid out for it), for programs that drive the page.
      window.tessellarySafeAreaInsets = key;
      window.tessellarySafeAreaSince = window.tessellaryFramesDrawn || 0;
    }
    read();
    window.addEventListener('resize', read);
    window.addEventListener('orientationchange', read);
    setInterval(read, 500);
  },

  // Offers the game's full-screen switch where it makes sense: a page not installed as an app
  // (an installed one already fills the screen) in a browser with the Fullscreen API. A tap on
  // the switch (taps.js) goes full screen, or back, inside the tap's own event, the only place
  // a browser allows it. Returns whether the switch is offered.
  tessellary_offer_fullscreen: function() {
    const root = document.documentElement;
    const installed = navigator.standalone === true || ['fullscreen', 'standalone'].some(
        mode => matchMedia('(display-mode: ' + mode + ')').matches);
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    if (installed || !request || !enabled || typeof tessellaryOnTap !== 'function') return 0;
    tessellaryOnTap(control => {
      if (!control || control.name !== 'FullscreenButton') return;
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      const asked = request.call(root, {navigationUI: 'hide'});
      if (asked && asked.catch) asked.catch(error => console.warn('No full screen: ' + error));
    });
    return 1;
  },
});
