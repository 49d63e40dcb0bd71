"""Frame rate of a drag at 54 pieces in the browser build, in headless Chromium on its software
renderer (SwiftShader), on a phone (412x915 CSS px at pixel ratio 2.625), upright or lying down,
or a tablet (1024x1366 at 2).

First the still menu is watched for five seconds: the game must draw no frame
(window.tessellaryFramesDrawn stays put). Then a puzzle of the first preset at 54 pieces is
started, one tray piece is held by touch and moved across the board for a few seconds, and the
page's animation frames are timed meanwhile, with the frames the game drew. Last, a reference
page of the same size that draws one opaque full-screen textured quad per animation frame is
timed the same way, and the drag's frame rate is printed as a share of the reference's.

Usage: python3 bench/web_drag_fps.py [--site build/web] [--seconds 4] [--device phone]
       [--query canvas=copy]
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


DEVICES = {
    "phone": (412, 915, 2.625),
    "phone-lying": (915, 412, 2.625),
    "tablet": (1024, 1366, 2),
}

# One opaque full-screen textured quad per animation frame, at the page's full pixel size.
# Without the viewport line a mobile page is laid out 980 CSS px wide, and its canvas would hold
# several times the game's pixels.
REFERENCE_PAGE = """<!doctype html><html><head>
<meta name="viewport" content="width=device-width, initial-scale=1"></head><body style="margin:0;overflow:hidden;background:#000">
<canvas id="c" style="position:fixed;left:0;top:0;width:100vw;height:100vh"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl', {alpha: false, antialias: false});
function shader(type, text) { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; }
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER,
  'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
  'precision mediump float; uniform sampler2D t; varying vec2 uv; void main() { gl_FragColor = texture2D(t, uv); }'));
gl.linkProgram(program); gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const size = 1024, pixels = new Uint8Array(size * size * 4);
for (let i = 0; i < pixels.length; i += 4) { pixels[i] = i % 251; pixels[i + 1] = (i >> 8) % 253; pixels[i + 2] = 128; pixels[i + 3] = 255; }
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, size, size, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
(function draw() { gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); window.__ready = true; requestAnimationFrame(draw); })();
</script></body></html>"""


def time_frames(browser, seconds, during=None):
    """Animation-frame timestamps over `seconds`, running `during(i, steps)` at 60 Hz meanwhile."""
    browser.evaluate("window.__frames = []; window.__recording = true;"
                     "(function tick(t) { __frames.push(t); if (__recording) requestAnimationFrame(tick); })"
                     "(performance.now());")
    steps = int(seconds * 60)
    began = time.monotonic()
    for i in range(steps):
        if during:
            during(i, steps)
        time.sleep(max(0.0, began + (i + 1) / 60 - time.monotonic()))
    return browser.evaluate("window.__recording = false; window.__frames")


def rate(frames):
    gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
    seconds = (frames[-1] - frames[0]) / 1000
    return (len(frames) - 1) / seconds, gaps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--seconds", type=float, default=4)
    parser.add_argument("--device", choices=sorted(DEVICES), default="phone")
    parser.add_argument("--ratio", type=float, default=None,
                        help="device pixel ratio instead of the device's (a lower one shows what the pixel count costs)")
    parser.add_argument("--query", default="", help="added to the page's address, e.g. canvas=copy")
    args = parser.parse_args()
    width, height, ratio = DEVICES[args.device]
    args.ratio = args.ratio or ratio
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), args.site, "0"],
                              stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, TESSELLARY_SERVE_QUIET="1"))
    url = re.search(r"http://\S+", server.stdout.readline()).group(0)
    if args.query:
        url += ("&" if "?" in url else "?") + args.query
    browser = cdp.Browser().open_page()
    try:
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": args.ratio, "mobile": True})
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        game = road.WebGame(browser, url, "/tmp", "bench")
        game.load()
        game.wait_for(name="New", control=True, scene="Menu")
        time.sleep(1.0)  # the menu's opening animations end
        still_before = browser.evaluate("window.tessellaryFramesDrawn")
        time.sleep(5)
        still = browser.evaluate("window.tessellaryFramesDrawn") - still_before
        print(f"still menu: {still} frames drawn in 5 s (target 0)")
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

        def move(i, steps):
            t = i / steps
            x = board["x"] + board["w"] * (0.1 + 0.8 * t)
            y = board["y"] + board["h"] * (0.5 + 0.3 * ((i // 30) % 2 - 0.5))
            game.touch("touchMove", [(x, y)])

        drawn_before = browser.evaluate("window.tessellaryFramesDrawn")
        frames = time_frames(browser, args.seconds, move)
        drawn = browser.evaluate("window.tessellaryFramesDrawn") - drawn_before
        game.touch("touchEnd", [])
        fps, gaps = rate(frames)
        p95 = gaps[int(len(gaps) * 0.95)]
        print(f"drag at 54 pieces, {args.device} at pixel ratio {args.ratio}: {fps:.1f} frames per second over "
              f"{(frames[-1] - frames[0]) / 1000:.1f} s ({drawn} drawn by the game); "
              f"median frame {gaps[len(gaps) // 2]:.1f} ms, 95th percentile {p95:.1f} ms, "
              f"slowest {gaps[-1]:.1f} ms; renderer: {game.console[0] if game.console else '?'}")
        # Served by the same server as the game (a page from a data: address gets fewer frames).
        with open(os.path.join(args.site, "bench_reference.html"), "w") as page:
            page.write(REFERENCE_PAGE)
        browser.call("Page.navigate", {"url": re.sub(r"/[^/]*$", "/bench_reference.html",
                                                     url.split("?")[0])})
        game.wait_page("window.__ready === true", "the reference page", timeout=60)
        time.sleep(1)
        reference, _ = rate(time_frames(browser, args.seconds))
        print(f"reference page (one opaque full-screen textured quad a frame): {reference:.1f} frames per second; "
              f"the drag runs at {fps / reference:.2f} of it (target 0.90)")
    finally:
        browser.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
