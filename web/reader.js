'use strict';
// The game for a screen reader: an off-screen mirror of the control the keys' focus is on (an
// element with that control's role and name) and a live region that says the game's words for
// it, and for what a move did. The game calls tessellaryReaderFocus, tessellaryReaderAnnounce
// and tessellaryReaderLanguage. The page also keeps the game's keys for the game: Tab, Space,
// Enter, the arrows and Page Up/Down neither scroll the page nor move the browser's focus.
(() => {
  const reader = document.createElement('div');
  reader.id = 'reader';
  reader.setAttribute('role', 'region');
  reader.setAttribute('aria-label', 'Tessellary');
  reader.lang = document.documentElement.lang || 'en';
  // Seen by assistive technology only: one pixel, clipped, outside the page's flow.
  Object.assign(reader.style, {
    position: 'fixed', left: '0', top: '0', width: '1px', height: '1px', margin: '-1px',
    padding: '0', border: '0', overflow: 'hidden', clipPath: 'inset(50%)', whiteSpace: 'nowrap',
  });
  const control = document.createElement('div');
  control.id = 'reader-control';
  control.hidden = true;
  const live = document.createElement('div');
  live.id = 'reader-live';
  live.setAttribute('role', 'status');
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  reader.append(control, live);
  document.body.appendChild(reader);

  // The game's roles, in its order: button, switch, option, tray piece, board cell, slider.
  const roles = [
    { role: 'button' },
    { role: 'switch', state: 'aria-checked' },
    { role: 'radio', state: 'aria-checked' },
    { role: 'button', state: 'aria-pressed' },
    { role: 'button' },
    { role: 'slider', value: true },
  ];

  // Words said in one frame are said together, once the frame is over: each sentence but the
  // last as the game runs it on in its language ("picked up. ", "持ち上げました。"); the same
  // words twice in a row are said again (a region that keeps its text says nothing).
  const pending = [];
  let flip = false;
  window.tessellaryReaderSaid = [];
  function say(text, runOn) {
    if (!text) return;
    pending.push({ text, runOn: runOn || `${text}. ` });
    if (pending.length > 1) return;
    setTimeout(() => {
      const said = pending.splice(0);
      let words = said.slice(0, -1).map(s => s.runOn).join('') + said[said.length - 1].text;
      window.tessellaryReaderSaid.push(words);
      if (words === live.textContent.replace(/\u00a0$/, '')) {
        flip = !flip;
        if (flip) words += '\u00a0';
      }
      live.textContent = words;
    }, 0);
  }

  window.tessellaryReaderFocus = (role, name, checked, spoken, percent, spokenRunOn) => {
    const kind = roles[role];
    for (const attribute of ['aria-checked', 'aria-pressed', 'aria-valuenow', 'aria-valuemin',
      'aria-valuemax', 'aria-valuetext'])
      control.removeAttribute(attribute);
    if (!kind) {
      control.hidden = true;
      control.removeAttribute('role');
      control.removeAttribute('aria-label');
      return;
    }
    control.setAttribute('role', kind.role);
    control.setAttribute('aria-label', name || spoken);
    if (kind.state) control.setAttribute(kind.state, checked ? 'true' : 'false');
    if (kind.value) {
      control.setAttribute('aria-valuemin', '0');
      control.setAttribute('aria-valuemax', '100');
      control.setAttribute('aria-valuenow', String(percent));
      control.setAttribute('aria-valuetext', `${percent} %`);
    }
    control.hidden = false;
    say(spoken, spokenRunOn);
  };
  window.tessellaryReaderAnnounce = say;
  window.tessellaryReaderLanguage = tag => { reader.lang = tag; };

  const gameKeys = new Set(['Tab', ' ', 'Enter', 'PageUp', 'PageDown', 'Home', 'End',
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
  window.addEventListener('keydown', event => {
    // The page's own text input takes its keys as any input does.
    if (event.target instanceof HTMLInputElement) return;
    if (gameKeys.has(event.key)) event.preventDefault();
  }, { capture: true });
})();
