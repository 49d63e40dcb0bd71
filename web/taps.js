'use strict';
// A tap's own DOM event. What the game does with a tap is decided in a later frame, but a browser
// shows a phone's keyboard or opens a file chooser only from inside the event of the gesture
// itself: the page asks the game which control the tap reaches (the same path a press takes in
// the game) and lets a handler act on it here. Touch ends by `touchend`, which browsers count as
// the gesture on every phone; a mouse or a pen by `pointerup`.
const tapHandlers = [];

function tessellaryOnTap(handler) {
  tapHandlers.push(handler);
}

// The control a tap at a point of the window reaches, as the game's screen map describes it.
function tessellaryControlAt(clientX, clientY) {
  if (!Module.calledRun || !Module._tessellary_control_at) return null;
  const canvas = Module.canvas;
  const box = canvas.getBoundingClientRect();
  try {
    return JSON.parse(UTF8ToString(Module._tessellary_control_at(clientX - box.left, clientY - box.top)));
  } catch (error) {
    console.warn('No control found under the tap: ' + error);
    return null;
  }
}

function runTapHandlers(clientX, clientY, event) {
  if (!tapHandlers.length) return;
  const control = tessellaryControlAt(clientX, clientY);
  tapHandlers.forEach(handler => handler(control, event));
}

(() => {
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('touchend', event => {
    // The finger that ended: the first of them, as the game's primary pointer is.
    const touch = event.changedTouches[0];
    if (touch) runTapHandlers(touch.clientX, touch.clientY, event);
  }, { capture: true });
  // The system took the touch back (a gesture of its own, a call): SDL ends it as a release, and
  // the game is told that it was not the player's.
  canvas.addEventListener('touchcancel', () => {
    if (Module.calledRun && Module._tessellary_pointer_cancel) Module._tessellary_pointer_cancel();
  }, { capture: true });
  canvas.addEventListener('pointerup', event => {
    if (event.pointerType !== 'touch' && event.button === 0) runTapHandlers(event.clientX, event.clientY, event);
  }, { capture: true });
})();
