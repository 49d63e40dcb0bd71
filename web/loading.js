'use strict';
// What the page downloads, and the loading screen that shows it. The first download holds only
// what the menu needs (the code, the Latin faces, the menu's art, packed in tessellary.data);
// for a CJK language a small face of the game's own characters comes with it. Once the game runs,
// the sounds, the preset pictures and the music stream in behind the first frame and are written
// into the game's file system, and the whole CJK collection is fetched only when a text needs a
// character the small faces lack. The build (scripts/web.sh) fills in the files and their sizes.
(function () {
  const FILES = @LOADING_FILES@;

  // The loading screen speaks the browser's language, among the game's ten.
  const TEXTS = {
    en: { loading: 'Loading…', failed: 'Tessellary could not be loaded.', stopped: 'Tessellary stopped:' },
    fr: { loading: 'Chargement…', failed: 'Tessellary n’a pas pu être chargé.', stopped: 'Tessellary s’est arrêté :' },
    de: { loading: 'Wird geladen…', failed: 'Tessellary konnte nicht geladen werden.', stopped: 'Tessellary wurde beendet:' },
    it: { loading: 'Caricamento…', failed: 'Impossibile caricare Tessellary.', stopped: 'Tessellary si è fermato:' },
    es: { loading: 'Cargando…', failed: 'No se pudo cargar Tessellary.', stopped: 'Tessellary se ha detenido:' },
    pt: { loading: 'Carregando…', failed: 'Não foi possível carregar o Tessellary.', stopped: 'O Tessellary parou:' },
    ms: { loading: 'Memuatkan…', failed: 'Tessellary tidak dapat dimuatkan.', stopped: 'Tessellary berhenti:' },
    ja: { loading: '読み込み中…', failed: 'Tessellaryを読み込めませんでした。', stopped: 'Tessellaryが停止しました：' },
    ko: { loading: '불러오는 중…', failed: 'Tessellary를 불러올 수 없습니다.', stopped: 'Tessellary가 중지되었습니다:' },
    zh: { loading: '正在加载…', failed: '无法加载 Tessellary。', stopped: 'Tessellary 已停止：' },
  };
  // The CJK region whose small face a language's text draws with.
  const REGIONS = { ja: 'jp', ko: 'kr', zh: 'sc' };

  function pickLanguage() {
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages
      : [navigator.language || 'en'];
    for (const tag of wanted) {
      const code = String(tag).toLowerCase().split(/[-_]/)[0];
      if (TEXTS[code]) return code;
    }
    return 'en';
  }
  const language = pickLanguage();
  const texts = TEXTS[language];
  document.documentElement.lang = language;

  const statusLine = document.getElementById('status');
  statusLine.style.whiteSpace = 'pre-line';
  function show(text) {
    statusLine.textContent = text;
    statusLine.style.display = text ? 'flex' : 'none';
  }

  // Progress by bytes: what has arrived of the first download (as the files are, before the
  // server's compression, which the browser undoes), against their sizes as built.
  const build = window.crossOriginIsolated ? 'threads' : 'sliced';  // as the page picks it
  const expected = Object.assign({}, FILES.first[build]);
  const region = REGIONS[language];
  if (region) expected[FILES.textsFaces[region].path] = FILES.textsFaces[region].size;
  const received = {};
  let started = false;
  const decimal = new Intl.NumberFormat(language,
    { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  const megabytes = bytes => decimal.format(bytes / 1e6);
  // Redrawn at most once a frame, however many pieces of the download arrive in it.
  let progressAsked = false;
  function showProgress() {
    if (started || progressAsked) return;
    progressAsked = true;
    requestAnimationFrame(() => {
      progressAsked = false;
      drawProgress();
    });
  }
  function drawProgress() {
    if (started) return;
    let total = 0, done = 0;
    for (const name in expected) {
      total += expected[name];
      done += Math.min(received[name] || 0, expected[name]);
    }
    show(`${texts.loading}\n${megabytes(done)} / ${megabytes(total)} MB`);
  }
  function fileOf(url) {
    const path = new URL(url, location.href).pathname;
    const base = new URL('.', location.href).pathname;
    return path.startsWith(base) ? path.slice(base.length) : path;
  }

  // A response read through a counter, handed on as a response of its own (the WebAssembly
  // compiler still reads it as it streams in).
  function counted(response, name) {
    if (!response.ok || !response.body || !(name in expected)) return response;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      pull(controller) {
        return reader.read().then(({ done, value }) => {
          if (done) { controller.close(); return; }
          received[name] = (received[name] || 0) + value.byteLength;
          showProgress();
          controller.enqueue(value);
        });
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return new Response(body, { status: response.status, statusText: response.statusText,
                                headers: response.headers });
  }
  const pageFetch = window.fetch.bind(window);
  window.fetch = function (input, init) {
    const name = fileOf(typeof input === 'string' ? input : input.url);
    return pageFetch(input, init).then(response => counted(response, name));
  };

  // The packed files come through the runtime's own request, which reports its progress here.
  function onRuntimeStatus(text) {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    const data = Object.keys(FILES.first[build]).find(name => name.endsWith('.data'));
    if (progress && data && Number(progress[2]) > 0)
      received[data] = expected[data] * Number(progress[1]) / Number(progress[2]);
    showProgress();
  }

  function fetchBytes(path) {
    return window.fetch(path).then(response => {
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      return response.arrayBuffer();
    });
  }
  // Written whole under a temporary name and then renamed, so the game never opens half a file.
  function writeFile(path, bytes) {
    const folders = path.split('/').slice(1, -1);
    let folder = '';
    for (const part of folders) {
      folder += '/' + part;
      try { FS.mkdir(folder); } catch (e) { /* already there */ }
    }
    FS.writeFile(path + '.part', new Uint8Array(bytes));
    FS.rename(path + '.part', path);
  }
  function tellGame(what) {
    const call = Module['_tessellary_' + what + '_arrived'];
    if (Module.calledRun && call) call();
  }

  // The CJK faces, each fetched once: a region's small face, and the whole collection; written
  // into the file system once it is there (the game's runtime makes it).
  const fontBytes = {};
  const fontRequests = {};
  function fetchFont(path) {
    if (!fontBytes[path]) fontBytes[path] = fetchBytes(path);
    return fontBytes[path];
  }
  function loadFont(path) {
    if (!fontRequests[path]) {
      fontRequests[path] = fetchFont(path)
        .then(bytes => { writeFile('/' + path, bytes); tellGame('fonts'); })
        .catch(error => console.warn('A CJK face could not be loaded: ' + error));
    }
    return fontRequests[path];
  }
  window.tessellaryLoadCjkFont = () => loadFont(FILES.cjkFace);
  window.tessellaryLoadCjkTextsFace = name => FILES.textsFaces[name] && loadFont(FILES.textsFaces[name].path);

  // The page's head has already asked for the code and the packed files.
  if (region) fetchFont(FILES.textsFaces[region].path);

  // After the first frame: the rest of the assets, two files at a time in the order listed
  // (the sounds and the presets' small copies first, then the pictures and the music). A file
  // that cannot be fetched is left out; the game goes on without it.
  function streamTheRest() {
    const queue = FILES.rest.slice();
    const next = () => {
      const path = queue.shift();
      if (!path) return Promise.resolve();
      return fetchBytes(path)
        .then(bytes => { writeFile('/' + path, bytes); tellGame('assets'); })
        .catch(error => console.warn('An asset could not be loaded: ' + error))
        .then(next);
    };
    return Promise.all([next(), next()]).then(() => { window.tessellaryAssetsStreamed = true; });
  }

  window.tessellaryLoading = {
    texts,
    show,
    onRuntimeStatus,
    // Before the game's runtime starts: a CJK language's small face comes with the first download.
    preRun() {
      if (!region) return;
      addRunDependency('cjk-texts-face');
      window.tessellaryLoadCjkTextsFace(region).finally(() => removeRunDependency('cjk-texts-face'));
    },
    // The game runs: the loading screen goes.
    started() {
      started = true;
      show('');
    },
    streamTheRest,
  };
  drawProgress();
})();
