"""Drives the real game in a real X window, as a player would.

The game writes a map of what its screen shows (TESSELLARY_UI_MAP) and this driver reads it to
find controls by name or text; every press, move and release is a real X pointer event sent with
xdotool, so the input takes the same road as a player's mouse. Run it inside an X server
(xvfb-run). Every wait is a condition polled until a deadline, and every deadline scales with how
busy the machine is (time_scale): a road never sleeps for a fixed time in the hope that the game
has caught up. On a failure the last map and a screenshot of the screen are kept for the reader
of the log.

A road ends its games on every way out: a failure, its own time budget running out, a signal
(the test runner's timeout), or the end of the road process itself, which the game is told to
follow (PR_SET_PDEATHSIG). Each game runs in a process group of its own, which is ended whole.
"""

import argparse
import atexit
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time


class Failure(Exception):
    pass


class Interrupted(Failure):
    """The road was stopped from outside, or ran out of its time budget."""


# The most a deadline is stretched: past that a wait is stuck, not slow.
MAX_TIME_SCALE = 8.0


def time_scale():
    """How much longer than on an idle machine a step may take now: TESSELLARY_E2E_TIME_SCALE
    (for a slow build or machine; 1 by default) times the load per core, when above one. Asked
    afresh at every wait, as other programs start and stop."""
    try:
        base = max(1.0, float(os.environ.get("TESSELLARY_E2E_TIME_SCALE", "1")))
    except ValueError:
        base = 1.0
    try:
        load = os.getloadavg()[0] / (os.cpu_count() or 1)
    except OSError:
        load = 0.0
    return min(MAX_TIME_SCALE, base * max(1.0, load))


def deadline_after(seconds):
    return time.monotonic() + seconds * time_scale()


def poll_until(predicate, what, timeout, check=None, interval=0.05):
    """Calls predicate() until it gives something true, and returns that; Failure once the
    deadline passes. `check` runs before each try (it raises when waiting is pointless)."""
    deadline = deadline_after(timeout)
    while True:
        if check is not None:
            check()
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


_PR_SET_PDEATHSIG = 1


def _die_with_the_road():
    """In the game's process before it starts: the kernel kills it when the road's process
    ends, however that ends (even by SIGKILL, where no handler of the road runs)."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    except (OSError, AttributeError):
        pass


# Every game started and not yet ended, for the way out at exit.
_running = []


def end_all_games():
    for game in list(_running):
        game.kill()


atexit.register(end_all_games)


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
    def launch(self):
        """Starts the game's process, in a process group of its own that ends with the road."""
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
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=_die_with_the_road)
        _running.append(self)
        return self

    def start(self):
        self.launch()
        self.window = self._find_window()
        self.wait(lambda m: m, "the first UI map", timeout=60)
        driver = self.video_driver()
        if driver != "x11":
            raise Failure(f"the game runs on the {driver!r} video driver, not x11")
        return self

    def _find_window(self, timeout=60):
        def window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid)], capture_output=True, text=True)
            ids = found.stdout.split()
            return ids[-1] if ids else None
        return poll_until(window, "the game's window", timeout, check=self.check_alive,
                          interval=0.1)

    def video_driver(self):
        with open(self.log_path, errors="replace") as f:
            found = re.search(r"Video driver (\S+), renderer", f.read())
        return found.group(1) if found else None

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure(f"the game exited with status {self.process.returncode}")

    def wait_exit(self, timeout=60):
        try:
            code = self.process.wait(timeout=timeout * time_scale())
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit")
        self.log_file.close()
        self._end_group()
        if code != 0:
            raise Failure(f"the game exited with status {code}")
        log("the game quit")

    def kill(self):
        """Ends the game and whatever it started (a file dialog), and waits for it."""
        if self.process is None:
            return
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except OSError:
                self.process.kill()
            self.process.wait()
        self._end_group()
        if not self.log_file.closed:
            self.log_file.close()

    def _end_group(self):
        # What the game left behind in its group (its own children) goes with it.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except OSError:
            pass
        if self in _running:
            _running.remove(self)

    def errors_in_log(self):
        with open(self.log_path, errors="replace") as f:
            return [line.rstrip() for line in f if line.startswith("[error]")
                    or "ERROR: AddressSanitizer" in line or "runtime error:" in line]

    def expect_clean_log(self):
        errors = self.errors_in_log()
        expect(not errors, "errors in the game's log:\n" + "\n".join(errors))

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
        def once():
            m = self.read_map()
            return predicate(m) if m is not None else None
        return poll_until(once, what, timeout, check=self.check_alive)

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
    def save(self, until, what, timeout=10):
        """The save once it shows `what`: until(save) is true. The game writes the file once
        changes pause, so it is read (with the save tool) until it holds what the step did; a
        file that never loads fails with the tool's reason."""
        path = os.path.join(self.data_dir, "data.dat")
        last = {"error": "no save file"}

        def loaded():
            result = subprocess.run([self.save_tool, "dump", path], capture_output=True, text=True)
            if result.returncode != 0:
                last["error"] = result.stderr.strip()
                return None
            save = json.loads(result.stdout)
            last["save"] = save
            return save if until(save) else None
        try:
            return poll_until(loaded, what, timeout, interval=0.1)
        except Failure:
            if "save" not in last:
                raise Failure(f"the save file does not load: {last['error']}")
            raise Failure(f"the save never showed {what}: {json.dumps(last['save'])[:2000]}")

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
    parser.add_argument("--budget", type=float, default=540,
                        help="seconds the road may take before it reports and ends its games "
                             "(below the test runner's timeout, so the report is written)")
    return parser.parse_args(argv)


def _interrupt(signum, frame):
    # Once: the way out that follows is not cut short by a second signal.
    for other in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGALRM):
        signal.signal(other, signal.SIG_IGN)
    if signum == signal.SIGALRM:
        raise Interrupted("the road ran out of its time budget")
    raise Interrupted(f"stopped by signal {signal.Signals(signum).name}")


def run(road, argv=None):
    """Runs road(args, games) and turns a failure into a report and exit status 1. The games
    end on every way out."""
    args = parse_args(sys.argv[1:] if argv is None else argv)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    games = []
    started = time.monotonic()
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGALRM):
        signal.signal(signum, _interrupt)
    signal.setitimer(signal.ITIMER_REAL, args.budget)
    try:
        road(args, games)
    except Exception as error:  # every failure ends the road with its report
        signal.setitimer(signal.ITIMER_REAL, 0)
        log(f"FAILED: {type(error).__name__}: {error}")
        if games:
            try:
                games[-1].report(os.path.join(args.work, "failure.png"))
            except Exception as report_error:  # the report is a help; the games still end
                log(f"no report: {report_error}")
        return 1
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        for game in games:
            game.kill()
        end_all_games()
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0


def expect(condition, message):
    if not condition:
        raise Failure(message)
