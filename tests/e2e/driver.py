"""Drives the real game in a real X window, as a player would.

The game writes a map of what its screen shows (TESSELLARY_UI_MAP) and this driver reads it to
find controls by name or text; every press, move and release is a real X pointer event sent with
xdotool, so the input takes the same road as a player's mouse. Run it inside an X server
(xvfb-run). Waits poll the map with a deadline; on a failure the last map and a screenshot of the
screen are kept for the reader of the log.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time


class Failure(Exception):
    pass


def log(message):
    print(f"[e2e] {message}", flush=True)


def centre(obj):
    r = obj["rect"]
    return r["x"] + r["w"] / 2, r["y"] + r["h"] / 2


class Game:
    """One run of the game, with its own data folder, log and UI map."""

    def __init__(self, exe, save_tool, work, args=(), name="game"):
        self.exe = exe
        self.save_tool = save_tool
        self.work = work
        self.name = name
        self.data_dir = os.path.join(work, "data")
        self.map_path = os.path.join(work, f"{name}-map.json")
        self.log_path = os.path.join(work, f"{name}.log")
        self.args = list(args)
        self.process = None
        self.window = None
        self.last_map = None

    # --- process ---------------------------------------------------------------------------
    def start(self):
        if os.path.exists(self.map_path):
            os.remove(self.map_path)
        env = dict(os.environ, TESSELLARY_UI_MAP=self.map_path)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        # English captions whatever the machine's language, so texts can be looked for.
        env["LANG"] = "C.UTF-8"
        env.pop("LANGUAGE", None)
        self.log_file = open(self.log_path, "w")
        command = [self.exe, "--data-dir", self.data_dir, *self.args]
        log("starting " + " ".join(command))
        self.process = subprocess.Popen(command, env=env, stdout=self.log_file,
                                        stderr=subprocess.STDOUT)
        self.window = self._find_window()
        self.wait(lambda m: m, "the first UI map", timeout=60)
        driver = self.video_driver()
        if driver != "x11":
            raise Failure(f"the game runs on the {driver!r} video driver, not x11")
        return self

    def _find_window(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid)], capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[-1]
            time.sleep(0.1)
        raise Failure("the game's window did not appear")

    def video_driver(self):
        with open(self.log_path, errors="replace") as f:
            found = re.search(r"Video driver (\S+), renderer", f.read())
        return found.group(1) if found else None

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure(f"the game exited with status {self.process.returncode}")

    def wait_exit(self, timeout=60):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit")
        self.log_file.close()
        if code != 0:
            raise Failure(f"the game exited with status {code}")
        log("the game quit")

    def kill(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def errors_in_log(self):
        with open(self.log_path, errors="replace") as f:
            return [line.rstrip() for line in f if line.startswith("[error]")
                    or "ERROR: AddressSanitizer" in line or "runtime error:" in line]

    # --- the map ---------------------------------------------------------------------------
    def read_map(self):
        try:
            with open(self.map_path, encoding="utf-8") as f:
                self.last_map = json.load(f)
        except (OSError, ValueError):
            pass
        return self.last_map

    def wait(self, predicate, what, timeout=30):
        """Polls the map until predicate(map) gives something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            self.check_alive()
            m = self.read_map()
            result = predicate(m) if m is not None else None
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.05)

    @staticmethod
    def matches(obj, name=None, text=None, path=None, control=None):
        if name is not None and obj["name"] != name:
            return False
        if text is not None and obj.get("text") != text:
            return False
        if path is not None and path not in obj["path"]:
            return False
        if control is not None and bool(obj.get("control")) != control:
            return False
        return True

    def find_all(self, m, **how):
        return [o for o in m["objects"] if self.matches(o, **how)]

    def wait_for(self, what=None, scene=None, timeout=30, **how):
        """Waits until an object that matches is on screen (in `scene`, when given)."""
        def found(m):
            if scene is not None and (m["scene"] != scene or m["busy"]):
                return None
            hits = self.find_all(m, **how)
            return hits[-1] if hits else None
        return self.wait(found, what or f"{how} in scene {scene}", timeout)

    def wait_gone(self, what, timeout=30, **how):
        self.wait(lambda m: not self.find_all(m, **how), what + " to go", timeout)

    def control_with_text(self, text, scene=None, timeout=30):
        """The control whose own label (a label inside it) shows `text`."""
        def found(m):
            if scene is not None and (m["scene"] != scene or m["busy"]):
                return None
            for label in reversed(self.find_all(m, text=text)):
                owners = [o for o in m["objects"] if o.get("control")
                          and (label["path"] + "/").startswith(o["path"] + "/")]
                if owners:
                    return owners[-1]
            return None
        return self.wait(found, f"a control showing {text!r}", timeout)

    # --- real pointer input ----------------------------------------------------------------
    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def move(self, x, y):
        self._xdotool("mousemove", "--window", self.window, str(round(x)), str(round(y)))

    def click(self, obj, hold=0.12):
        x, y = centre(obj)
        log(f"click {obj['path']} at ({x:.0f}, {y:.0f})")
        self.move(x, y)
        time.sleep(0.05)
        self._xdotool("mousedown", "1")
        time.sleep(hold)
        self._xdotool("mouseup", "1")

    def wheel(self, x, y, notches):
        """Turns the mouse wheel at a window point: positive notches away from the player."""
        log(f"wheel {notches:+d} at ({x:.0f}, {y:.0f})")
        self.move(x, y)
        time.sleep(0.05)
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            self._xdotool("click", button)
            time.sleep(0.05)

    def key(self, name):
        log(f"key {name}")
        self._xdotool("key", "--window", self.window, name)

    def type_text(self, text):
        log(f"type {text!r}")
        self._xdotool("type", "--delay", "60", text)

    @staticmethod
    def pause(seconds):
        time.sleep(seconds)

    def drag(self, start, end, steps=8, step_time=0.04):
        """Presses at `start`, moves in `steps` steps and releases at `end` (window points)."""
        log(f"drag ({start[0]:.0f}, {start[1]:.0f}) -> ({end[0]:.0f}, {end[1]:.0f})")
        self.move(*start)
        time.sleep(0.05)
        self._xdotool("mousedown", "1")
        time.sleep(0.1)
        for i in range(1, steps + 1):
            t = i / steps
            self.move(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            time.sleep(step_time)
        time.sleep(0.1)
        self._xdotool("mouseup", "1")

    # --- the save file ---------------------------------------------------------------------
    def save(self):
        """The save as the game last wrote it. The game writes on its own thread once changes
        pause (a fraction of a second), so the file is read after such a pause, and again for a
        few seconds while it is not there yet."""
        path = os.path.join(self.data_dir, "data.dat")
        time.sleep(0.6)
        deadline = time.monotonic() + 5
        while True:
            result = subprocess.run([self.save_tool, "dump", path], capture_output=True, text=True)
            if result.returncode == 0 or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        if result.returncode != 0:
            raise Failure(f"the save file does not load: {result.stderr.strip()}")
        return json.loads(result.stdout)

    # --- pictures of the screen ------------------------------------------------------------
    def snapshot(self, label):
        """Keeps a picture of the screen beside the run's files, for a reader to look at."""
        path = os.path.join(self.work, f"{self.name}-{label}.png")
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", path], check=False)

    # --- when something goes wrong ---------------------------------------------------------
    def report(self, screenshot):
        m = self.read_map()
        if m is not None:
            log(f"last UI map: scene {m['scene']}, busy {m['busy']}")
            for o in m["objects"]:
                if o.get("control") or "text" in o:
                    r = o["rect"]
                    kind = "control" if o.get("control") else "label  "
                    log(f"  {kind} {o['path']} {o.get('text', '')!r} "
                        f"({r['x']:.0f}, {r['y']:.0f}, {r['w']:.0f}x{r['h']:.0f})")
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", screenshot], check=False)
            log(f"screenshot of the screen: {screenshot}")
        if os.path.exists(self.log_path):
            with open(self.log_path, errors="replace") as f:
                tail = f.readlines()[-30:]
            log("end of the game's log:\n" + "".join(tail))


def parse_args(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--save-tool", required=True)
    parser.add_argument("--work", required=True, help="a folder of this run's files (emptied)")
    return parser.parse_args(argv)


def run(road, argv=None):
    """Runs road(args, games) and turns a failure into a report and exit status 1."""
    args = parse_args(sys.argv[1:] if argv is None else argv)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    games = []
    started = time.monotonic()
    try:
        road(args, games)
    except Exception as error:  # every failure ends the road with its report
        log(f"FAILED: {type(error).__name__}: {error}")
        if games:
            games[-1].report(os.path.join(args.work, "failure.png"))
        for game in games:
            game.kill()
        return 1
    for game in games:
        game.kill()
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0


def expect(condition, message):
    if not condition:
        raise Failure(message)
