"""The first start on a slow phone network: 10 Mbit/s down with 60 ms of latency (DevTools'
Network.emulateNetworkConditions), on a fresh profile, in English and in Japanese.

What comes before the first frame is only what the menu needs: the bytes sent before it must fit
in what that link carries in the target time less its round trips, and the time is printed. On a
quiet machine the first frame comes within the target; on a loaded one the clock also measures
waiting for a core, so the time asserted is a bound a start stuck on something would break, four
times the target.
The loading screen speaks the browser's language and counts the bytes; Japanese draws from the
small face of the game's own characters, and the whole CJK collection is not fetched for the
menu. After the first frame the sounds, the preset pictures and the music stream in, into the
game's file system.
"""

import time

import cdp
from driver import Failure, expect, log

TARGET_MS = 2500
DOWN_BYTES_PER_S = 10_000_000 / 8
LATENCY_MS = 60
# The bytes that may come before the first frame: what the link carries in the target time,
# less a second for the round trips of the page's requests one after another (the page, its
# scripts, the game's script, then its code and packed files), compiling and the game's start.
FIRST_BYTES_LIMIT = int((TARGET_MS - 1000) / 1000 * DOWN_BYTES_PER_S)
FIRST_FRAME_BOUND_MS = 4 * TARGET_MS
CJK_COLLECTION = "fonts/NotoSansCJK-Regular.ttc"
STREAMED = ["assets/sounds/button_click.wav", "assets/music/music.ogg",
            "assets/presets/preset_6.png", "assets/presets/preview_6.png"]

CASES = [
    # language, a word of the loading screen, the menu's first button as that language shows it
    ("en-US,en", "Loading", "New puzzle", None),
    ("ja-JP,ja", "読み込み中", "新しいパズル", "fonts/NotoSansCJKjp-texts.otf"),
]

RESOURCES = """performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .map(e => [new URL(e.name).pathname.replace(/^\\//, ''), e.startTime, e.transferSize])"""


def first_start(make_game, url, languages, loading_word, new_button, texts_face, device):
    browser = cdp.Browser().open_page()
    try:
        browser.call("Emulation.setDeviceMetricsOverride", {
            "width": device["width"], "height": device["height"],
            "deviceScaleFactor": device["ratio"], "mobile": True})
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        agent = browser.evaluate("navigator.userAgent")
        browser.call("Emulation.setUserAgentOverride", {"userAgent": agent,
                                                         "acceptLanguage": languages})
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": LATENCY_MS, "downloadThroughput": DOWN_BYTES_PER_S,
            "uploadThroughput": DOWN_BYTES_PER_S})
        game = make_game(browser)
        browser.call("Page.navigate", {"url": url})
        # What the loading screen says on the way (read between the page's tasks).
        shown = set()
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            try:
                state = browser.evaluate(
                    "[window.tessellaryFirstFrameMs, document.getElementById('status') ? "
                    "document.getElementById('status').textContent : '']")
            except cdp.ProtocolError:
                state = [None, ""]
            if state[1]:
                shown.add(state[1])
            if state[0] is not None:
                break
            time.sleep(0.02)
        else:
            raise Failure(f"{languages}: no first frame in 120 s")
        first_frame = state[0]
        name = languages.split(",")[0]
        counted = [text for text in shown if loading_word in text and " MB" in text]
        expect(len(counted) >= 2, f"{name}: the loading screen said {sorted(shown)}, not "
                                  f"{loading_word!r} with the megabytes so far, counting up")
        resources = browser.evaluate(RESOURCES)
        before = [(path, size) for path, start, size in resources if start < first_frame]
        first_bytes = sum(size for _, size in before)
        log(f"{name}: first frame at 10 Mbit/s and {LATENCY_MS} ms after {first_frame:.0f} ms "
            f"(target {TARGET_MS} ms), {first_bytes / 1e6:.2f} MB sent before it "
            f"(at most {FIRST_BYTES_LIMIT / 1e6:.2f} MB), in {len(before)} requests; "
            f"the loading screen counted up in {len(counted)} steps to {sorted(counted)[-1]!r}")
        expect(first_bytes <= FIRST_BYTES_LIMIT,
               f"{name}: {first_bytes} bytes came before the first frame: "
               + ", ".join(f"{path} {size}" for path, size in before))
        expect(first_frame <= FIRST_FRAME_BOUND_MS,
               f"{name}: the first frame came after {first_frame:.0f} ms, more than "
               f"{FIRST_FRAME_BOUND_MS} ms")
        paths = [path for path, _ in before]
        if texts_face:
            expect(texts_face in paths, f"{name}: the small CJK face did not come first: {paths}")
        game.wait(lambda m: m["scene"] == "Menu" and any(
            str(o.get("text", "")).upper() == new_button.upper() for o in m["objects"]),
                  f"the menu's {new_button!r}")
        # The menu's text needs no face but the small one.
        fetched = [path for path, _, _ in browser.evaluate(RESOURCES)]
        expect(CJK_COLLECTION not in fetched, f"{name}: the menu fetched the whole CJK collection")
        game.collect_console()
        late = [line for line in game.console if "not loaded yet" in line]
        expect(not late, f"{name}: text was drawn before its face arrived: {late[:3]}")
        # Behind the first frame the rest streams in, into the game's file system.
        game.wait_page("window.tessellaryAssetsStreamed === true", "the rest of the assets",
                       timeout=120)
        missing = browser.evaluate(
            "%s.filter(p => { try { FS.stat('/' + p); return false; } catch (e) { return true; } })"
            % STREAMED)
        expect(not missing, f"{name}: streamed files missing from the file system: {missing}")
        game.check_alive()
        return first_frame, first_bytes
    except Exception:
        try:
            browser.screenshot(f"/tmp/first-start-{languages.split(',')[0]}.png")
        except (cdp.ProtocolError, OSError):
            pass
        raise
    finally:
        browser.close()


def check_first_starts(make_game, url, device):
    """Both languages' first starts; returns their figures for the road's summary."""
    figures = {}
    for languages, loading_word, new_button, texts_face in CASES:
        figures[languages.split(",")[0]] = first_start(
            make_game, url, languages, loading_word, new_button, texts_face, device)
    return figures
