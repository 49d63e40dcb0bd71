"""Frame rate of a drag at 54 pieces in the browser build, in headless Chromium on its software
renderer (SwiftShader), as a phone (412x915 CSS px at pixel ratio 2.625).

A puzzle of the first preset at 54 pieces is started, one tray piece is held by touch and moved
across the board for a few seconds, and the page's animation frames are timed meanwhile (the game
draws one frame per animation frame). Prints frames per second and the slowest frames.

Usage: python3 bench/web_drag_fps.py [--site build/web] [--seconds 4]
"""

import argparse
import os
import re
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import cdp  # noqa: E402
import play  # noqa: E402
import road  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--seconds", type=float, default=4)
    parser.add_argument("--ratio", type=float, default=2.625,
                        help="device pixel ratio (a lower one shows what the pixel count costs)")
    args = parser.parse_args()
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), args.site, "0"],
                              stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, TESSELLARY_SERVE_QUIET="1"))
    url = re.search(r"http://\S+", server.stdout.readline()).group(0)
    browser = cdp.Browser().open_page()
    try:
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": 412, "height": 915, "deviceScaleFactor": args.ratio, "mobile": True})
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        game = road.WebGame(browser, url, "/tmp", "bench")
        game.load()
        game.click(game.wait_for(name="New", control=True, scene="Menu"))
        game.click(game.wait_for(name="Preset1", control=True, scene="New"))
        game.click(game.control_with_text("54", scene="New"))
        game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
        game.wait_for(name="SettingsButton", scene="Game", control=True)
        time.sleep(1.5)
        piece = game.wait(lambda m: play.tray_pieces(m, set()), "a tray piece")[0]
        board = play.board_rect(game)
        start = road.driver.centre(piece)
        game.touch("touchStart", [start])
        time.sleep(0.2)
        browser.evaluate("window.__frames = []; window.__recording = true;"
                         "(function tick(t) { __frames.push(t); if (__recording) requestAnimationFrame(tick); })"
                         "(performance.now());")
        steps = int(args.seconds * 60)
        began = time.monotonic()
        for i in range(steps):
            t = i / steps
            x = board["x"] + board["w"] * (0.1 + 0.8 * t)
            y = board["y"] + board["h"] * (0.5 + 0.3 * ((i // 30) % 2 - 0.5))
            game.touch("touchMove", [(x, y)])
            time.sleep(max(0.0, began + (i + 1) / 60 - time.monotonic()))
        frames = browser.evaluate("window.__recording = false; window.__frames")
        game.touch("touchEnd", [])
        gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
        seconds = (frames[-1] - frames[0]) / 1000
        fps = (len(frames) - 1) / seconds
        p95 = gaps[int(len(gaps) * 0.95)]
        print(f"drag at 54 pieces, pixel ratio {args.ratio}: {fps:.1f} frames per second over {seconds:.1f} s; "
              f"median frame {gaps[len(gaps) // 2]:.1f} ms, 95th percentile {p95:.1f} ms, "
              f"slowest {gaps[-1]:.1f} ms; renderer: {game.console[0] if game.console else '?'}")
    finally:
        browser.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
