'use strict';
// The platform's own keyboard for the game's text field. A tap on the field focuses a hidden input
// laid over it, inside the tap's event (the only place a phone shows its keyboard for). What the
// input then holds, the IME's uncommitted text marked out, goes to the game after every change;
// Enter or Escape ends editing there, and a tap elsewhere ends it in the game, which then lets go
// of the input. While editing, the canvas slides up when the keyboard covers the field. Keys
// pressed in the input stay out of SDL's window listeners, which would type them a second time.
(() => {
  const canvas = document.getElementById('canvas');
  const input = document.getElementById('text-input');
  let field = null;        // the field's rectangle (CSS px) while editing
  let composition = '';    // the IME's text while composing
  let composing = false;
  let lastSent = null;
  let letGo = false;       // the page itself blurs the input

  function send() {
    if (!field) return;
    const value = input.value;
    const end = input.selectionEnd != null ? input.selectionEnd : value.length;
    let start = end;
    let composed = '';
    if (composing && composition) {
      // The composition ends at the caret; should the IME place it elsewhere, its last match before.
      start = value.slice(end - composition.length, end) === composition
        ? end - composition.length : value.lastIndexOf(composition, end);
      if (start < 0) start = end; else composed = composition;
    }
    const before = value.slice(0, start);
    const after = value.slice(start + composed.length);
    const key = before + '\u0000' + composed + '\u0000' + after;
    if (key === lastSent) return;
    lastSent = key;
    Module.ccall('tessellary_text_edit', null, ['string', 'string', 'string'], [before, composed, after]);
  }

  function place(rect) {
    field = rect;
    Object.assign(input.style, {
      left: rect.x + 'px', top: rect.y + 'px', width: rect.w + 'px', height: rect.h + 'px',
    });
    keepFieldVisible();
  }

  // Focuses the input over a field the tap reached; `control` is its entry in the screen map.
  function startEditing(control) {
    place(control.rect);
    if (document.activeElement !== input) {
      input.value = control.field || '';
      lastSent = null;
      composing = false;
      composition = '';
      input.focus({ preventScroll: true });
      input.setSelectionRange(input.value.length, input.value.length);
      lastSent = input.value + '\u0000\u0000';
    }
  }

  function stopEditing() {
    field = null;
    composing = false;
    composition = '';
    keepFieldVisible();
    if (document.activeElement === input) {
      letGo = true;
      input.blur();
      letGo = false;
    }
  }

  // The keyboard takes the bottom of the visual viewport: the canvas (and the input on it) slides
  // up until the field's bottom edge shows above it.
  function keepFieldVisible() {
    const view = window.visualViewport;
    let shift = 0;
    if (field && view) {
      const visibleBottom = view.offsetTop + view.height;
      shift = Math.max(0, Math.ceil(field.y + field.h + 12 - visibleBottom));
    }
    const transform = shift ? `translateY(${-shift}px)` : '';
    canvas.style.transform = transform;
    input.style.transform = transform;
    window.tessellaryCanvasShift = shift;
  }
  if (window.visualViewport) {
    visualViewport.addEventListener('resize', keepFieldVisible);
    visualViewport.addEventListener('scroll', keepFieldVisible);
  }

  tessellaryOnTap(control => {
    if (control && 'field' in control) startEditing(control);
  });

  input.addEventListener('compositionstart', () => { composing = true; composition = ''; });
  input.addEventListener('compositionupdate', event => { composition = event.data || ''; });
  input.addEventListener('compositionend', () => {
    composing = false;
    composition = '';
    send();
  });
  input.addEventListener('input', send);
  input.addEventListener('keyup', send);
  input.addEventListener('select', send);
  ['keydown', 'keyup', 'keypress'].forEach(type => input.addEventListener(type, event => {
    event.stopPropagation();
    if (type !== 'keydown' || event.isComposing || event.keyCode === 229) return;
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      send();
      Module.ccall('tessellary_text_key', null, ['number'], [event.key === 'Enter' ? 0 : 1]);
    }
  }));
  // The system took the focus away (a keyboard's own "done"): editing ends as with Enter.
  input.addEventListener('blur', () => {
    if (letGo || !field) return;
    send();
    Module.ccall('tessellary_text_key', null, ['number'], [0]);
  });
  // A click elsewhere on the canvas would focus it and take the focus from the input first.
  canvas.addEventListener('mousedown', event => { if (field) event.preventDefault(); }, { capture: true });

  // The game says whether a field is being edited, during its frame; one field may end and another
  // start in one frame, so what counts is the state once the frame is over.
  let editing = false;
  let settling = false;
  window.tessellaryTextEditing = on => {
    editing = on;
    if (settling) return;
    settling = true;
    queueMicrotask(() => {
      settling = false;
      if (!editing) { stopEditing(); return; }
      if (document.activeElement === input) return;
      // Editing began without a tap on the page (a key, a test): the input goes over the field all
      // the same; a phone shows no keyboard for it, a desktop browser types into it.
      const map = JSON.parse(UTF8ToString(Module._tessellary_ui_map()) || '{"objects":[]}');
      const entry = map.objects.filter(o => o.control && 'field' in o).pop();
      if (entry) startEditing(entry);
    });
  };
  // The field kept other text than the input held (its character limit).
  window.tessellaryTextKept = (before, after) => {
    if (composing) return;
    input.value = before + after;
    input.setSelectionRange(before.length, before.length);
    lastSent = before + '\u0000\u0000' + after;
  };
})();
