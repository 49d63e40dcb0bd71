"""The browser road: the web build in headless Chromium, played by touch on a phone and a tablet.

For each device (a phone of 412x915 CSS px at pixel ratio 2.625, a tablet of 1024x1366 at 2, both
with touch, and the phone again on a page served without cross-origin isolation, which runs the
sliced build): the menu, turned sideways and back; a new puzzle of the first preset at the
smallest size, its title typed as a phone's keyboard sends it (Input.insertText, and Japanese
through the IME's composition); a piece held through a turn of the screen and through a touch
cancel, which goes back to the tray; a near miss beside the settings button; the timer switched
off in the settings; the six pieces placed by touch events; the completion window; then a second
start with the network off, served by the service worker, after which the menu offers to
continue, the browser lists the puzzle with its best time and the play screen's settings still
have the timer off. On the menu, the picture choice, the parameters, the play screen and the
pause window every control's hit area is checked (48 CSS px both ways, no overlaps), and the page
must be installable. Last, the gallery button opens the file chooser from inside the tap's own
event, twice (the first never answered), and the picture given to it opens in the crop window;
the picked file's copy is gone once decoded. Then, in English and in Japanese, a page played
with keys: its screen reader mirror names the focused button, tray piece and cell and says where
a drop went, axe-core finds no violation in it, and no key the game takes reaches the page.
After the phone, its first start on a slow network in English and in Japanese
(first_download.py). The page is found through the
map of the screen the game hands out (the same one the desktop roads read); every touch goes
through DevTools' input domain, so it takes the browser's own touch path into the game.

Usage: road.py --site build/web --work DIR [--shots docs/screenshots] [--picture FILE]
"""

import argparse
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import driver  # noqa: E402
from driver import Failure, expect, log  # noqa: E402
import play  # noqa: E402
from play import open_settings, solve  # noqa: E402

import axe  # noqa: E402
import cdp  # noqa: E402
import first_download  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
# The phone is played twice: on a page with shared memory (the threaded build), and on one served
# without cross-origin isolation, which runs the sliced build.
DEVICES = [
    {"name": "phone", "width": 412, "height": 915, "ratio": 2.625, "isolated": True},
    {"name": "tablet", "width": 1024, "height": 1366, "ratio": 2, "isolated": True},
    {"name": "phone-sliced", "width": 412, "height": 915, "ratio": 2.625, "isolated": False},
]
FIRST_FRAME_TARGET_MS = 3000
# The strips a phone's system covers, upright and lying down.
UPRIGHT_INSETS = {"top": 48, "bottom": 34}
LYING_INSETS = {"left": 47, "right": 47, "bottom": 21}


def emulate_screen(browser, device, width=None, height=None):
    """Gives the page the device's screen: its own size, or the size it has while turned."""
    browser.call("Emulation.setDeviceMetricsOverride", {
        "width": width or device["width"], "height": height or device["height"],
        "deviceScaleFactor": device["ratio"], "mobile": True})


def turned_and_back(device):
    """The screen's sizes through a turn sideways and back upright."""
    return ((device["height"], device["width"]), (device["width"], device["height"]))


def enable_touch(browser, points=5):
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": points})


def set_offline(browser, offline):
    browser.call("Network.emulateNetworkConditions", {
        "offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def placed_cells(m):
    """Cells of the pieces lying on the board (under its scrolling viewport, when it has one);
    a piece still held draws its shadow and counts once released."""
    held = {o["path"].rsplit("/", 1)[0] for o in m["objects"] if o["name"] == "Shadow"}
    return {play.piece_cell(o) for o in m["objects"]
            if play.is_piece(o) and "/Board/" in o["path"] and "/Puzzle/" in o["path"]
            and o["path"] not in held}


play.placed_cells = placed_cells


class WebGame(driver.Game):
    """The game in a browser page: the same finders as the desktop roads, touch for input."""

    def __init__(self, browser, url, work, name, isolated=True):
        self.browser = browser
        self.url = url
        self.work = work
        self.name = name
        self.isolated = isolated
        self.last_map = None
        self.console = []

    def load(self):
        self.browser.call("Page.navigate", {"url": self.url})
        ready = self.wait_page("window.tessellaryFirstFrameMs !== undefined", "the first frame",
                               timeout=60)
        first_frame = self.browser.evaluate("window.tessellaryFirstFrameMs")
        isolated = self.browser.evaluate("window.crossOriginIsolated")
        build = self.browser.evaluate("window.tessellaryBuild")
        if self.isolated:
            expect(isolated and build == "threads",
                   f"the page runs the {build} build, cross-origin isolated: {isolated}")
        else:
            expect(not isolated and build == "sliced"
                   and not self.browser.evaluate("!!Module.PThread"),
                   f"the page without isolation runs the {build} build")
        self.wait(lambda m: m, "the first map of the screen")
        return ready and first_frame

    def wait_page(self, expression, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.collect_console()
            try:
                if self.browser.evaluate(expression):
                    return True
            except cdp.ProtocolError:
                pass
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}")

    def collect_console(self):
        for event in self.browser.take_events("Runtime.consoleAPICalled"):
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in event["params"].get("args", []))
            self.console.append(text)
        for event in self.browser.take_events("Runtime.exceptionThrown"):
            details = event["params"]["exceptionDetails"]
            self.console.append("[error] " + str(details.get("exception", {}).get(
                "description", details.get("text"))))

    def check_alive(self):
        self.collect_console()
        aborted = [line for line in self.console if "Aborted" in line or "RuntimeError" in line]
        if aborted:
            raise Failure("the game stopped: " + aborted[0])

    def read_map(self):
        try:
            text = self.browser.evaluate(
                "window.Module && Module._tessellary_ui_map ? "
                "Module.UTF8ToString(Module._tessellary_ui_map()) : ''")
        except cdp.ProtocolError:
            text = ""
        if text:
            self.last_map = json.loads(text)
        return self.last_map

    def errors_in_log(self):
        self.collect_console()
        return [line for line in self.console if line.startswith("[error]")]

    def touch(self, kind, points):
        self.browser.call("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
                            for x, y in points]})

    def click(self, obj, hold=0.12):
        x, y = driver.centre(obj)
        log(f"tap {obj['path']} at ({x:.0f}, {y:.0f})")
        self.touch("touchStart", [(x, y)])
        time.sleep(hold)
        self.touch("touchEnd", [])
        time.sleep(0.05)

    def held_piece(self, m):
        """The piece a finger carries now (the copy on the board that draws its shadow), or None."""
        held = {o["path"].rsplit("/", 1)[0] for o in m["objects"] if o["name"] == "Shadow"}
        carried = [o for o in m["objects"] if play.is_piece(o) and "/Puzzle/" in o["path"]
                   and o["path"] in held]
        return carried[-1] if carried else None

    def drag(self, start, end, steps=8, step_time=0.04):
        """Carries a piece by touch so that the piece as drawn ends over `end`, and lets go. The
        piece rides above the finger, by about its own height and at least 8 mm (30 CSS px): the
        finger is brought to where the drawn piece lies over `end`, which is never the cell the
        piece drops into. A drag that carries no piece simply ends at `end`."""
        log(f"drag ({start[0]:.0f}, {start[1]:.0f}) -> ({end[0]:.0f}, {end[1]:.0f})")
        self.touch("touchStart", [start])
        time.sleep(0.1)
        finger = start
        for i in range(1, steps + 1):
            t = i / steps
            finger = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            self.touch("touchMove", [finger])
            time.sleep(step_time)
        time.sleep(0.15)  # past the rise
        piece = self.held_piece(self.read_map())
        if piece is not None:
            lift = finger[1] - driver.centre(piece)[1]
            height = piece["rect"]["h"]
            # A piece that would rise past the top edge stops there.
            expect(lift >= 29.5 and (lift >= 0.9 * height or piece["rect"]["y"] <= 1),
                   f"the carried piece is {lift:.0f} CSS px above the finger, {height:.0f} high")
            # Where the finger must be for the piece to lie over `end`: its own height below.
            finger = (end[0], end[1] + max(height, 30.24))
            self.touch("touchMove", [((finger[0] + end[0]) / 2, (finger[1] + end[1]) / 2)])
            time.sleep(step_time)
            self.touch("touchMove", [finger])

            def over_end(m):
                p = self.held_piece(m)
                return p if p and abs(driver.centre(p)[0] - end[0]) < 1.5 \
                    and abs(driver.centre(p)[1] - end[1]) < 1.5 else None
            piece = self.wait(over_end, "the carried piece drawn over the drop point", timeout=10)
            cell = piece["rect"]
            expect(not (abs(finger[0] - end[0]) < cell["w"] / 2
                        and abs(finger[1] - end[1]) < cell["h"] / 2),
                   "the finger covers the point the carried piece is dropped on")
        time.sleep(0.1)
        self.touch("touchEnd", [])

    def snapshot(self, label, folder=None):
        path = os.path.join(folder or self.work, f"{label}.png")
        self.browser.screenshot(path)
        return path

    def report(self, screenshot):
        m = self.read_map()
        if m is not None:
            log(f"last UI map: scene {m['scene']}, busy {m['busy']}")
            for o in m["objects"]:
                if o.get("control") or "text" in o:
                    r = o["rect"]
                    log(f"  {'control' if o.get('control') else 'label  '} {o['path']} "
                        f"{o.get('text', '')!r} ({r['x']:.0f}, {r['y']:.0f}, {r['w']:.0f}x{r['h']:.0f})")
        try:
            self.browser.screenshot(screenshot)
            log(f"screenshot of the page: {screenshot}")
        except (cdp.ProtocolError, OSError):
            pass
        try:
            threads = self.browser.evaluate(
                "Module.PThread ? [Module.PThread.runningWorkers.length, "
                "Module.PThread.unusedWorkers.length] : null")
            if threads:
                log(f"page's worker threads: {threads[0]} running, {threads[1]} idle")
        except cdp.ProtocolError:
            pass
        self.collect_console()
        log("end of the page's console:\n" + "\n".join(self.console[-30:]))

    def kill(self):
        pass


def expect_clean_console(game):
    errors = game.errors_in_log()
    expect(not errors, "errors in the page's console:\n" + "\n".join(errors))


@contextlib.contextmanager
def reported(game):
    """A part of the road played on `game`'s page: a failure logs the page's state and leaves a
    screenshot named after the game; the browser is closed afterwards."""
    try:
        yield game
    except Exception:
        game.report(os.path.join(game.work, f"{game.name}-failure.png"))
        raise
    finally:
        game.browser.close()


@contextlib.contextmanager
def device_page(device, url, args, name, touch=True):
    """A fresh browser with the device's screen (and touch), and the game on it, not yet loaded."""
    game = WebGame(cdp.Browser().open_page(), url, args.work, name, device["isolated"])
    with reported(game):
        emulate_screen(game.browser, device)
        if touch:
            enable_touch(game.browser)
        yield game


def timer_toggle(game):
    """The play screen's timer switch in its settings window."""
    def found(m):
        hits = [o for o in m["objects"] if o.get("control") and "/Settings/" in o["path"]
                and "TimerRow" in o["path"]]
        return hits[-1] if hits else None
    return game.wait(found, "the timer switch in the settings")


def tap_outside_settings(game):
    """A tap above the settings card, halfway between it and the screen's top."""
    top = min(o["rect"]["y"] for o in game.find_all(game.read_map(), path="/Settings/Card/"))
    game.click({"path": "outside the settings card",
                "rect": {"x": 8, "y": max(top - 60, 0) / 2, "w": 4, "h": 4}})


def close_settings(game):
    """A tap outside the settings card closes it."""
    tap_outside_settings(game)
    game.wait_gone("the settings window", name="ToMenu", path="/Settings/", control=True)


def open_menu_settings(game):
    game.click(game.wait_for(name="Settings", control=True, scene="Menu"))
    game.wait_for(name="TableMist", control=True, scene="Menu")


def check_menu_settings(game):
    """The menu's settings card, with the table colours and the tray's side among its rows,
    keeps every control a fingertip apart, and a tap outside it closes it."""
    open_menu_settings(game)
    check_hit_areas(game, "the settings card", ("TableEvening", "TableMist"))
    tap_outside_settings(game)
    game.wait_gone("the settings card", name="TableMist", control=True)


# Records, for every click on a file input, the DOM event it was made inside: a browser opens a
# chooser only from the gesture's own event.
CHOOSER_PROBE = """
window.tessellaryChooserEvents = [];
const originalClick = HTMLInputElement.prototype.click;
HTMLInputElement.prototype.click = function () {
  if (this.type === 'file') window.tessellaryChooserEvents.push(window.event ? window.event.type : null);
  return originalClick.call(this);
};
"""


def field_text(game):
    """The title field's text and what it shows (the text with any uncommitted composition)."""
    m = game.read_map()
    field = game.find_all(m, name="TitleInput", control=True)
    shown = game.find_all(m, name="UserInputTMP")
    return (field[-1]["field"] if field else None, shown[-1].get("text") if shown else None)


def page_input_focused(game):
    return game.browser.evaluate("document.activeElement && document.activeElement.id === 'text-input'")


def type_title(game):
    """A title typed as a phone's keyboard sends it: the tap focuses the page's input inside its
    own event, text comes through Input.insertText, Japanese through the IME's composition; the
    canvas slides up when the keyboard covers the field; Enter ends editing."""
    browser = game.browser
    field = game.wait_for(name="TitleInput", control=True, scene="New")
    game.click(field)
    game.wait_page("document.activeElement && document.activeElement.id === 'text-input'",
                   "the page's input focused by the tap on the title field")
    browser.call("Input.insertText", {"text": "Sunday walk "})
    game.wait(lambda m: field_text(game) == ("Sunday walk ", "Sunday walk "), "the typed title")
    browser.call("Input.imeSetComposition", {"text": "にほん", "selectionStart": 3, "selectionEnd": 3})
    game.wait(lambda m: field_text(game) == ("Sunday walk ", "Sunday walk にほん"),
              "the IME's composition shown in the field, not yet in its text")
    browser.call("Input.insertText", {"text": "日本"})
    game.wait(lambda m: field_text(game) == ("Sunday walk 日本", "Sunday walk 日本"),
              "the composition committed")
    # Characters outside the game's own texts: the whole CJK collection is fetched for them.
    game.wait_page("performance.getEntriesByType('resource').some(e => "
                   f"e.name.endsWith('/{first_download.CJK_COLLECTION}'))",
                   "the whole CJK collection fetched for the title's characters")
    # A keyboard taking the lower 60 % of the screen: the field shows above it.
    rect = game.find_all(game.read_map(), name="TitleInput", control=True)[-1]["rect"]
    visible = 0.4 * browser.evaluate("innerHeight")
    shift = browser.evaluate(
        f"Object.defineProperty(visualViewport, 'height', {{configurable: true, get: () => {visible}}});"
        "visualViewport.dispatchEvent(new Event('resize')); window.tessellaryCanvasShift")
    expect(rect["y"] + rect["h"] - shift <= visible,
           f"the field (bottom at {rect['y'] + rect['h']:.0f}) lies under a keyboard from "
           f"{visible:.0f} after the canvas moved up {shift}")
    browser.evaluate("delete visualViewport.height; visualViewport.dispatchEvent(new Event('resize'))")
    press_key(game, "Enter")
    game.wait(lambda m: not game.find_all(m, name="FocusRing") and not page_input_focused(game),
              "Enter ended editing")
    expect(browser.evaluate("window.tessellaryCanvasShift") == 0, "the canvas moved back")
    expect(field_text(game)[0] == "Sunday walk 日本", "Enter changed the title")


def overlap(a, b, slack=0.5):
    return (a["x"] + slack < b["x"] + b["w"] and b["x"] + slack < a["x"] + a["w"]
            and a["y"] + slack < b["y"] + b["h"] and b["y"] + slack < a["y"] + a["h"])


def check_hit_areas(game, screen, must_hold=(), packed=False):
    """Every control a finger can reach on this screen answers over at least 48 CSS px both ways,
    holds its drawn shape, and no two controls whose shapes lie apart share any of it. A `packed`
    screen lays its controls out closer than 48 px apart, so that no area can reach 48 px without
    overlapping its neighbour's: the short ones are logged, not failed, until its layout gives
    them the room."""
    m = game.read_map()
    controls = [o for o in m["objects"] if o.get("control") and "hit" in o]
    names = {o["name"] for o in controls}
    missing = [n for n in must_hold if n not in names]
    expect(not missing, f"{screen}: no hit area for {missing}")
    small = [f"{o['path']} {o['hit']['w']:.0f}x{o['hit']['h']:.0f}" for o in controls
             if o["hit"]["w"] < 47.5 or o["hit"]["h"] < 47.5]
    if packed and small:
        log(f"{screen}: packed closer than 48 CSS px, hit areas short of it: {small}")
    else:
        expect(not small, f"{screen}: hit areas under 48 CSS px: {small}")
    for o in controls:
        r, h = o["rect"], o["hit"]
        expect(h["x"] <= r["x"] + 0.5 and h["y"] <= r["y"] + 0.5
               and h["x"] + h["w"] >= r["x"] + r["w"] - 0.5
               and h["y"] + h["h"] >= r["y"] + r["h"] - 0.5,
               f"{screen}: the hit area of {o['path']} does not hold its shape")
    shared = [f"{a['path']} / {b['path']}" for i, a in enumerate(controls)
              for b in controls[i + 1:] if not overlap(a["rect"], b["rect"], 0)
              and overlap(a["hit"], b["hit"])]
    expect(not shared, f"{screen}: hit areas overlap: {shared}")
    if not small:
        log(f"{screen}: {len(controls)} controls, each with a hit area of 48 CSS px or more")


def set_safe_area(game, insets):
    """Emulates the strips the system covers and waits until the game has laid a frame out
    for them."""
    game.browser.call("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
    key = ",".join(str(insets.get(side, 0)) for side in ("left", "top", "right", "bottom"))
    game.wait_page(f"window.tessellarySafeAreaInsets === '{key}' && "
                   "window.tessellaryFramesDrawn > window.tessellarySafeAreaSince",
                   f"a frame laid out for the safe area {key}")


def check_safe_area(game, screen, width, height, insets):
    """With the system covering strips of the screen (CSS env(safe-area-inset-*), emulated), every
    control's hit area and the board lie inside the rest; then the strips go again."""
    set_safe_area(game, insets)
    safe = (insets.get("left", 0), insets.get("top", 0),
            width - insets.get("right", 0), height - insets.get("bottom", 0))

    def outside(m):
        shapes = [o for o in m["objects"] if o.get("control") and "hit" in o]
        shapes = [(o["path"], o["hit"]) for o in shapes]
        shapes += [(o["path"], o["rect"]) for o in m["objects"]
                   if o["name"] == "White" and "/Board/" in o["path"]]
        return [f"{path} ({r['x']:.0f}, {r['y']:.0f}, {r['w']:.0f}x{r['h']:.0f})"
                for path, r in shapes
                if r["x"] < safe[0] - 0.5 or r["y"] < safe[1] - 0.5
                or r["x"] + r["w"] > safe[2] + 0.5 or r["y"] + r["h"] > safe[3] + 0.5]
    try:
        game.wait(lambda m: not outside(m) or None, f"{screen} laid out inside the safe area",
                  timeout=10)
    except Failure:
        raise Failure(f"{screen}: outside the safe area {safe}: {outside(game.read_map())}")
    finally:
        set_safe_area(game, {})
    log(f"{screen}: every control and the board inside the safe area {safe}")


def interrupt_a_held_piece(game, device):
    """A piece held while the screen turns, and one whose touch the browser cancels, go back to
    the tray: no cell gets a piece no finger dropped there."""
    def hold_over_a_cell():
        m = game.read_map()
        piece = play.tray_pieces(m, set())[0]
        start = driver.centre(piece)
        end = play.cell_centre(game, 0, 0, 2, 3)
        game.touch("touchStart", [start])
        time.sleep(0.1)
        for i in range(1, 5):
            game.touch("touchMove", [(start[0] + (end[0] - start[0]) * i / 4,
                                      start[1] + (end[1] - start[1]) * i / 4)])
            time.sleep(0.04)
        time.sleep(0.15)
        return end

    for way in ("turn", "touch cancel"):
        end = hold_over_a_cell()
        if way == "turn":
            for width, height in turned_and_back(device):
                emulate_screen(game.browser, device, width, height)
                time.sleep(0.4)
            game.touch("touchEnd", [])
        else:
            game.browser.call("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})
        time.sleep(0.4)
        game.wait(lambda m: not any(o["name"] == "Shadow" for o in m["objects"]),
                  f"the held piece let go after the {way}")
        expect(not placed_cells(game.read_map()),
               f"after a {way} a piece lies on the board at {placed_cells(game.last_map)}")
        log(f"a piece held over a cell through a {way} went back to the tray")


def start_preset_puzzle(game, title=False):
    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    if title:
        game.wait_for(name="SelectImageButton", control=True, scene="New")
        check_hit_areas(game, "the picture choice", ("SelectImageButton", "Preset1"))
    game.click(game.wait_for(name="Preset1", control=True, scene="New"))
    if title:
        game.wait_for(name="StartGameBtn", control=True, scene="New")
        check_hit_areas(game, "the parameters", ("TitleInput", "StartGameBtn", "Size0"))
        type_title(game)
    game.click(game.control_with_text("6", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
              "the smallest size chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)


def road(device, url, args, shots):
    name = device["name"]
    with device_page(device, url, args, name) as game:
        browser = game.browser
        browser.call("Page.setInterceptFileChooserDialog", {"enabled": True})
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": CHOOSER_PROBE})
        first_frame = game.load()
        # A figure, not a check: the target is for a quiet machine, the road may run under load.
        log(f"{name}: first frame {first_frame:.0f} ms after the page began to load "
            f"(target {FIRST_FRAME_TARGET_MS} ms)")
        game.wait_for(scene="Menu", name="New", control=True)
        expect(not game.find_all(game.last_map, name="Continue", control=True),
               "a fresh page offers to continue")
        check_hit_areas(game, "the menu", ("New", "Settings"))
        check_menu_settings(game)
        check_safe_area(game, "the menu", device["width"], device["height"], UPRIGHT_INSETS)
        # A page not installed offers full screen: a tap on the menu's switch takes it, and back.
        for state in ("!!", "!"):
            game.click(game.wait_for(name="FullscreenButton", control=True, scene="Menu"))
            game.wait_page(f"{state}document.fullscreenElement",
                           "the page full screen" if state == "!!" else "the page back in its tab")
        log(f"{name}: the menu's switch took the page full screen and back")
        expect(not game.find_all(game.last_map, name="Quit", control=True),
               "the menu offers QUIT in a page, which cannot close itself")
        if shots:
            game.snapshot(f"web_{name}_menu", shots)

        # Turned sideways and back: the canvas follows the window and the layout follows it.
        for width, height in turned_and_back(device):
            emulate_screen(browser, device, width, height)
            game.wait(lambda m: abs(driver.centre(game.find_all(m, name="New", control=True)[-1])[0]
                                    - width / 2) < 2, f"the menu laid out {width} points wide")
            pixels = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
            expect(abs(pixels[0] - width * device["ratio"]) <= 2
                   and abs(pixels[1] - height * device["ratio"]) <= 2,
                   f"the canvas is {pixels} pixels at {width}x{height} points")

        start_preset_puzzle(game, title=True)
        check_hit_areas(game, "the play screen", ("SettingsButton",))
        check_safe_area(game, "the play screen", device["width"], device["height"], UPRIGHT_INSETS)
        for width, height in turned_and_back(device):
            emulate_screen(browser, device, width, height)
            if width > height:
                check_safe_area(game, "the play screen lying down", width, height, LYING_INSETS)
        game.wait(lambda m: all(o["rect"]["x"] + o["rect"]["w"] <= device["width"] + 0.5
                                for o in m["objects"] if o.get("control")),
                  "the play screen upright again")
        interrupt_a_held_piece(game, device)
        # A tap just beside the settings button opens it: the nearest control takes a near miss.
        button = game.wait_for(name="SettingsButton", scene="Game", control=True)["rect"]
        game.click({"path": "5 px left of the settings button",
                    "rect": {"x": button["x"] - 7, "y": button["y"] + button["h"] / 2 - 2,
                             "w": 4, "h": 4}})
        game.wait_for(name="ToMenu", path="/Settings/", control=True)
        check_hit_areas(game, "the pause window", ("ToMenu", "SaveAndQuit"))
        check_safe_area(game, "the pause window", device["width"], device["height"],
                        UPRIGHT_INSETS)
        close_settings(game)
        open_settings(game)
        toggle = timer_toggle(game)
        game.click(toggle)
        game.wait(lambda m: not timer_toggle(game).get("on"), "the timer switched off")
        close_settings(game)
        if shots:
            game.snapshot(f"web_{name}_play", shots)

        solve(game, rows=2, columns=3)
        done = game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
        body = game.wait_for(name="Body", path="/GameComplete/")["text"]
        best = re.search(r"\d+:\d+:\d+", body)
        expect(best, f"the completion window shows no time: {body!r}")
        if shots:
            game.snapshot(f"web_{name}_complete", shots)

        # The page is started again with the network off: the service worker serves the build, and
        # everything else comes back from the browser's storage.
        expect(browser.evaluate("navigator.serviceWorker.ready.then(r => !!r.active)",
                                await_promise=True), "no service worker took the page")
        errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        expect(not errors, f"the page cannot be installed: {errors}")
        time.sleep(0.5)
        browser.call("Network.enable")
        set_offline(browser, True)
        game.load()
        log(f"{name}: the second start, with no network, reached the menu")
        set_offline(browser, False)
        game.wait_for(scene="Menu", name="Continue", control=True)
        game.click(game.wait_for(scene="Menu", name="Continue", control=True))
        game.wait_for(name="SettingsButton", scene="Game", control=True)
        open_settings(game)
        expect(not timer_toggle(game).get("on"), "after the reload the timer is on again")
        game.click(timer_toggle(game))
        game.wait(lambda m: timer_toggle(game).get("on"), "the timer switched on")
        close_settings(game)
        shown = game.wait_for(name="BestTime", path="/Timer/")["text"]
        expect(shown == best.group(0), f"after the reload the best time is {shown!r}, "
                                       f"the completion window said {best.group(0)!r}")
        open_settings(game)
        game.click(game.wait_for(name="ToMenu", path="/Settings/", control=True))
        game.wait_for(scene="Menu", name="New", control=True)

        # A picture given to the gallery's file input opens in the crop window.
        game.click(game.wait_for(name="New", control=True, scene="Menu"))
        gallery = game.wait_for(name="SelectImageButton", control=True, scene="New")
        # The first chooser is never answered, as by a browser that sends no cancel event: the
        # button opens another all the same. Each is asked for inside the tap's own event.
        for attempt in range(2):
            browser.take_events("Page.fileChooserOpened")
            game.click(gallery)
            deadline = time.monotonic() + 20
            opened = []
            while not opened and time.monotonic() < deadline:
                browser.pump(0.1)
                opened = browser.take_events("Page.fileChooserOpened")
            expect(opened, f"the gallery button opened no file chooser (tap {attempt + 1})")
        asked = browser.evaluate("window.tessellaryChooserEvents")
        expect(asked == ["touchend", "touchend"],
               f"the file chooser was asked for inside these events: {asked}")
        browser.call("DOM.setFileInputFiles", {
            "files": [os.path.abspath(args.picture)],
            "backendNodeId": opened[0]["params"]["backendNodeId"]})
        given = time.monotonic()
        game.wait_for(name="Picture", path="/CroppingGrid/", control=True, timeout=30)
        log(f"{name}: the picked picture was in the crop window {time.monotonic() - given:.1f} s "
            f"after the file input had it")
        game.wait_page("FS.readdir('/picked').length === 2",
                       "the picked file released once decoded (the folder holds only . and ..)")
        if shots:
            game.snapshot(f"web_{name}_crop", shots)
        expect_clean_console(game)
        log(f"{name}: passed (best time {best.group(0)})")
        return first_frame


def killed_after_a_drop(device, url, args):
    """The browser killed (not the page closed) a moment after a drop, and started again on the
    same profile: the piece is on the board and the play time is kept."""
    profile = os.path.join(args.work, "kill-profile")
    os.makedirs(profile, exist_ok=True)

    def open_browser():
        browser = cdp.Browser(profile=profile).open_page()
        emulate_screen(browser, device)
        enable_touch(browser)
        game = WebGame(browser, url, args.work, "kill", device["isolated"])
        game.load()
        return game

    game = open_browser()
    try:
        start_preset_puzzle(game)
        piece = game.wait(lambda m: play.tray_pieces(m, set()), "a piece in the tray")[0]
        cell = play.piece_cell(piece)
        game.drag(driver.centre(piece), play.cell_centre(game, *cell, 2, 3))
        game.wait(lambda m: cell in placed_cells(m), f"piece {cell} on the board")
        # The drop's progress is written and copied to IndexedDB within moments.
        time.sleep(1.5)
    finally:
        game.browser.kill()
    log(f"{device['name']}: the browser was killed 1.5 s after a drop")
    try:
        with reported(open_browser()) as game:
            game.click(game.wait_for(scene="Menu", name="Continue", control=True))
            game.wait(lambda m: placed_cells(m) == {cell}, f"piece {cell} back after the kill")
            log(f"{device['name']}: after the kill the next start shows the dropped piece")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# The page's language as a browser set to `tag` gives it, and a record of every key the page let
# the browser act on (one it did not prevent: a scroll, a move of the browser's focus).
LANGUAGE_PROBE = """
Object.defineProperty(navigator, 'language', {get: () => '%(tag)s'});
Object.defineProperty(navigator, 'languages', {get: () => ['%(tag)s']});
window.tessellaryKeysToPage = [];
window.addEventListener('keydown', event => setTimeout(() => {
  if (!event.defaultPrevented) window.tessellaryKeysToPage.push(event.key);
}), true);
"""

# The words the screen reader is expected to say, by language: a button, a tray piece on a fresh
# 6-piece board, the first cell once a piece is picked, and the drop into it.
READER_WORDS = {
    "en": {"tag": "en-GB", "button": r".+, button$", "piece": r".+ piece, mostly .+, .+; 0 of 6 placed$",
           "picked": r"^.+ piece, mostly .+, picked up\. Row 1, column 1, empty$",
           "home": "Placed in row 1, column 1, its home; 1 of 6 placed",
           "away": "Placed in row 1, column 1, not its home; 1 of 6 placed"},
    "ja": {"tag": "ja-JP", "button": r".+、ボタン$", "piece": r".+のピース、主に.+、.+。6個中0個配置済み$",
           "picked": r"^.+のピース、主に.+、持ち上げました。1行目、1列目、空き$",
           "home": "1行目、1列目に配置、正しい位置です。6個中1個配置済み",
           "away": "1行目、1列目に配置、正しい位置ではありません。6個中1個配置済み"},
}
KEY_CODES = {"Tab": ("Tab", 9), "Enter": ("Enter", 13), " ": ("Space", 32),
             "PageDown": ("PageDown", 34), "PageUp": ("PageUp", 33), "ArrowRight": ("ArrowRight", 39),
             "ArrowLeft": ("ArrowLeft", 37)}


def press_key(game, key):
    code, number = KEY_CODES[key]
    for kind in ("keyDown", "keyUp"):
        game.browser.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                     "windowsVirtualKeyCode": number})
    time.sleep(0.05)


def said_on_key(game, key, pattern, what):
    """Presses `key` and returns the screen reader's words once they match `pattern`, among those
    said after the press."""
    count = len(game.browser.evaluate("window.tessellaryReaderSaid"))
    press_key(game, key)
    found = []

    def match(m):
        said = game.browser.evaluate(f"window.tessellaryReaderSaid.slice({count})") or []
        found[:] = [s for s in said if re.search(pattern, s)]
        return found
    game.wait(match, what)
    return found[-1]


def check_axe(game, where):
    """axe-core finds no violation in the mirror of the focused control."""
    if not game.browser.evaluate("typeof axe === 'object'"):
        game.browser.evaluate(axe.source())
    result = game.browser.evaluate(
        "axe.run('#reader').then(r => ({passes: r.passes.length, violations: r.violations.map("
        "v => v.id + ': ' + v.nodes.map(n => n.html).join(' | '))}))", await_promise=True)
    expect(not result["violations"], f"axe-core on the mirror of {where}: {result['violations']}")
    expect(result["passes"] > 0, f"axe-core checked nothing on the mirror of {where}")
    log(f"axe-core: the mirror of {where} passes {result['passes']} rules, violates none")


def check_reader_slider(game, language):
    """In the menu's settings, Tab reaches the music volume: the mirror is a slider with its
    value, an arrow moves it and the mirror follows, and axe-core finds nothing wrong."""
    open_menu_settings(game)
    mirror = ("(() => { const c = document.getElementById('reader-control'); return c.hidden ? "
              "null : [c.getAttribute('role'), c.getAttribute('aria-valuenow')]; })()")
    for _ in range(30):
        press_key(game, "Tab")
        state = game.browser.evaluate(mirror)
        if state and state[0] == "slider":
            break
    expect(state and state[0] == "slider", f"Tab never reached a slider in the settings: {state}")
    check_axe(game, f"a volume slider ({language})")
    before = int(state[1])
    press_key(game, "ArrowLeft")
    game.wait_page(f"document.getElementById('reader-control').getAttribute('aria-valuenow') "
                   f"=== '{max(before - 10, 0)}'", "the slider's value read after an arrow")
    log(f"{language}: a volume slider reads {before} %, then {max(before - 10, 0)} % after an arrow")
    close_settings(game)


def screen_reader_road(url, args, language):
    """With keys alone on the menu and the play screen, in one language: the mirror names the
    focused control, tray piece and cell in the game's words, says where a dropped piece went and
    whether it is home (as the board then shows), and axe-core finds nothing wrong with it; the
    keys the game takes never reach the page (no scroll, no move of the browser's focus)."""
    words = READER_WORDS[language]
    browser = cdp.Browser().open_page()
    with reported(WebGame(browser, url, args.work, f"reader-{language}")) as game:
        browser.call("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        enable_touch(browser, 1)
        browser.call("Page.addScriptToEvaluateOnNewDocument",
                     {"source": LANGUAGE_PROBE % {"tag": words["tag"]}})
        game.load()
        game.wait_for(scene="Menu", name="New", control=True)
        lang = browser.evaluate("document.getElementById('reader').lang")
        expect(lang == language, f"the mirror's language is {lang!r}, not {language!r}")
        button = said_on_key(game, "Tab", words["button"], "a button read out")
        log(f"{language}: the menu's first control reads {button!r}")
        check_axe(game, f"a menu button ({language})")
        check_reader_slider(game, language)

        start_preset_puzzle(game)
        log(f"{language}: {said_on_key(game, 'Tab', words['piece'], 'a tray piece read out')!r}")
        check_axe(game, f"a tray piece ({language})")
        picked = said_on_key(game, "Enter", words["picked"],
                             "the picked piece and the first cell read out")
        log(f"{language}: {picked!r}")
        check_axe(game, f"a board cell ({language})")
        drop = said_on_key(game, "Enter", re.escape(words["home"]) + "|" + re.escape(words["away"]),
                           "the drop read out")
        placed = game.wait(lambda m: placed_cells(m) or None, "the piece on the board")
        home = placed == {(0, 0)}
        expect(drop.startswith(words["home" if home else "away"]),
               f"the drop reads {drop!r}, while the board holds the piece of {placed} in (0, 0)")
        log(f"{language}: {drop!r}")
        for key in ("PageDown", "PageUp", " ", "ArrowRight", "Tab"):
            press_key(game, key)
        time.sleep(0.2)
        leaked = browser.evaluate("window.tessellaryKeysToPage")
        expect(not leaked, f"keys the game takes reached the page: {leaked}")
        where = browser.evaluate("[scrollX, scrollY, document.activeElement.tagName]")
        expect(where[:2] == [0, 0] and where[2] in ("BODY", "CANVAS"),
               f"the keys moved the page or its focus: {where}")
        expect_clean_console(game)
        log(f"screen reader ({language}): passed")


# The still menu: once the first frames have settled, the page draws nothing while nothing moves.
STILL_SECONDS = 5


def still_menu_road(device, url, args):
    """On a fresh page's menu, left alone, the count of frames drawn stops growing within moments
    of the first frame (the streamed files arriving may draw a few), and then stays put for
    STILL_SECONDS."""
    with device_page(device, url, args, f"still-{device['name']}", touch=False) as game:
        browser = game.browser
        game.load()
        game.wait_for(scene="Menu", name="New", control=True)
        game.wait_page("window.tessellaryFramesDrawn > 0", "the count of frames drawn")
        drawn = lambda: browser.evaluate("window.tessellaryFramesDrawn")  # noqa: E731
        # Settled: no frame drawn over a whole second, within a deadline that scales.
        deadline = driver.deadline_after(30)
        last, since = drawn(), time.monotonic()
        while time.monotonic() - since < 1:
            expect(time.monotonic() < deadline, f"the menu still draws: {drawn()} frames")
            time.sleep(0.1)
            game.check_alive()
            if drawn() != last:
                last, since = drawn(), time.monotonic()
        started = time.monotonic()
        while time.monotonic() - started < STILL_SECONDS:
            time.sleep(0.25)
            expect(drawn() == last, f"the still menu drew {drawn() - last} frames in "
                                    f"{time.monotonic() - started:.1f} s")
        log(f"{device['name']}: the still menu drew no frame in {STILL_SECONDS} s "
            f"({last} frames before it settled)")


def tap_road(device, url, args):
    """A 6-piece puzzle solved with taps alone on the phone: a touch pressed and released
    without moving picks a tray piece, the next one on its cell puts it there."""
    import road_no_drag  # the desktop's tap road, played with the page's touches

    with device_page(device, url, args, f"taps-{device['name']}") as game:
        game.load()
        start_preset_puzzle(game)
        road_no_drag.solve_with_taps(game)
        game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
        expect_clean_console(game)
        log(f"{device['name']}: a puzzle solved with taps alone")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "test-data", "web"))
    parser.add_argument("--shots", help="a folder for the phone's screenshots")
    parser.add_argument("--picture", default=os.path.join(ROOT, "assets", "presets", "preset_3.png"))
    parser.add_argument("--device", choices=[d["name"] for d in DEVICES] + ["reader"])
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    servers = {}

    def serve(isolated):
        """The address of the site served with or without cross-origin isolation."""
        if isolated not in servers:
            command = [sys.executable, os.path.join(ROOT, "web", "serve.py"), args.site, "0"]
            if not isolated:
                command.append("--no-isolation")
            server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True,
                                      env=dict(os.environ, TESSELLARY_SERVE_QUIET="1"))
            servers[isolated] = (server, re.search(r"http://\S+", server.stdout.readline()).group(0))
        return servers[isolated][1]

    started = time.monotonic()
    status = 0
    try:
        for device in DEVICES:
            if args.device and device["name"] != args.device:
                continue
            road(device, serve(device["isolated"]), args,
                 args.shots if device["name"] == "phone" else None)
            if device["name"] == "phone":
                still_menu_road(device, serve(device["isolated"]), args)
                tap_road(device, serve(device["isolated"]), args)
                killed_after_a_drop(device, serve(device["isolated"]), args)
                first_download.check_first_starts(
                    lambda browser: WebGame(browser, serve(True), args.work, "first-start"),
                    serve(True), device)
        if args.device in (None, "reader"):
            for language in READER_WORDS:
                screen_reader_road(serve(True), args, language)
    except Exception as error:  # every failure ends the road with its report
        log(f"FAILED: {type(error).__name__}: {error}")
        status = 1
    finally:
        for server, _ in servers.values():
            server.terminate()
            server.wait()
    if status == 0:
        log(f"the browser road passed in {time.monotonic() - started:.1f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
