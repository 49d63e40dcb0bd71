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
});
