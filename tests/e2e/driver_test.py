"""The driver ends the games a road started on every way out: a failure, a signal from outside
(the test runner's timeout), the road's own time budget, and the road's process killed outright.
Runs without an X server: the games are stand-ins (fake_game.py) that are only launched."""

import os
import signal
import subprocess
import sys
import tempfile
import time

import driver

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_GAME = os.path.join(HERE, "fake_game.py")


def road_script(work, ending):
    """A road that launches one stand-in game and then ends as `ending` says."""
    return f"""
import os, sys, time
sys.path.insert(0, {HERE!r})
import driver

def road(args, games):
    game = driver.Game({FAKE_GAME!r}, "unused", args.work).launch()
    games.append(game)
    driver.poll_until(lambda: os.path.exists(game.map_path + ".pids"), "the stand-in", 30)
    print("launched", flush=True)
    if {ending!r} == "failure":
        raise driver.Failure("a step failed")
    time.sleep(3600)

sys.exit(driver.run(road, ["--game", "g", "--save-tool", "s", "--work", {work!r},
                           "--budget", "{3 if ending == 'budget' else 600}"]))
"""


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie is gone for every purpose here.
    with open(f"/proc/{pid}/stat") as f:
        return f.read().split(")")[-1].split()[0] != "Z"


def check(ending):
    work = tempfile.mkdtemp(prefix=f"tessellary-driver-{ending}-")
    road = subprocess.Popen([sys.executable, "-c", road_script(work, ending)],
                            stdout=subprocess.PIPE, text=True)
    for line in road.stdout:
        if line.strip() == "launched":
            break
    else:
        raise AssertionError(f"{ending}: the road did not launch")
    pids_file = [f for f in os.listdir(work) if f.endswith(".pids")][0]
    with open(os.path.join(work, pids_file)) as f:
        game, child = map(int, f.read().split())
    if ending == "sigterm":
        road.send_signal(signal.SIGTERM)
    elif ending == "sigkill":
        road.kill()
    code = road.wait(timeout=60)
    if ending != "sigkill":
        assert code == 1, f"{ending}: the road exited with {code}, not 1"
    # The game goes at once; its own child with it, except after SIGKILL, where only the
    # kernel's parent-death signal reaches the game.
    driver.poll_until(lambda: not alive(game), f"the game to end after {ending}", 10)
    if ending != "sigkill":
        driver.poll_until(lambda: not alive(child), f"the game's child to end after {ending}",
                          10)
    else:
        os.kill(child, signal.SIGKILL)
    print(f"{ending}: the game ended", flush=True)


def main():
    for ending in ("failure", "sigterm", "budget", "sigkill"):
        check(ending)
    print("the driver ends its games on every way out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
