"""A window kept in preferences.json far off screen and 1x1 in size opens on the screen at a
usable size, and the place written back at quit is that one."""

import json
import os
import subprocess
import sys

import driver
from driver import expect

SCREEN = (1280, 720)  # the Xvfb screen of e2e.cmake
MIN_SIDE = 320


def on_screen(x, y, width, height):
    return (0 <= x and 0 <= y and x + width <= SCREEN[0] and y + height <= SCREEN[1]
            and width >= MIN_SIDE and height >= MIN_SIDE)


def road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="window")
    os.makedirs(game.data_dir, exist_ok=True)
    preferences = os.path.join(game.data_dir, "preferences.json")
    with open(preferences, "w") as f:
        json.dump({"version": 1, "window": {"x": -2000000000, "y": 2000000000, "width": 1,
                                            "height": 1, "fullscreen": False}}, f)
    game.start()
    games.append(game)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", game.window],
                              capture_output=True, text=True, check=True).stdout
    shown = dict(line.split("=", 1) for line in geometry.split())
    x, y, w, h = (int(shown[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    expect(on_screen(x, y, w, h), f"the window opened at {x},{y} {w}x{h}")

    game.click(game.wait_for(scene="Menu", name="Quit", control=True))
    game.wait_exit()
    with open(preferences) as f:
        kept = json.load(f)["window"]
    expect(on_screen(kept["x"], kept["y"], kept["width"], kept["height"]),
           f"the place written back is {kept}")


if __name__ == "__main__":
    sys.exit(driver.run(road))
