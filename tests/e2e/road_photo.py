"""A photo of the player's own, named on the command line, framed, cropped and played.

The photo is made here: its red grows from left to right and its green from top to bottom, so
the cropped picture in the save file tells which part of the photo the frame held. Its file name
has spaces and characters beyond ASCII. The game opens it in the crop window; the player zooms
out, zooms back in one step, drags the picture, confirms, starts at the smallest size and solves
the puzzle.
"""

import os
import subprocess
import sys

import driver
from driver import expect, log
from play import solve, empty_grid

PHOTO_SIZE = (1600, 1000)


def make_photo(folder):
    path = os.path.join(folder, "Strand på Åland – 夏 2024.jpg")
    width, height = PHOTO_SIZE
    subprocess.run(["/usr/bin/convert",
                    "(", "-size", f"{height}x{width}", "gradient:black-red", "-rotate", "-90", ")",
                    "(", "-size", f"{width}x{height}", "gradient:lime-black", ")",
                    "-compose", "plus", "-composite", "-quality", "92", path], check=True)
    return path


def frame_rect(m):
    """The crop frame: the hole between the four veils around it."""
    veils = {o["name"]: o["rect"] for o in m["objects"] if o["name"].startswith("Veil")}
    if len(veils) < 4:
        return None
    left = veils["VeilLeft"]["x"] + veils["VeilLeft"]["w"]
    top = veils["VeilTop"]["y"] + veils["VeilTop"]["h"]
    return {"x": left, "y": top, "w": veils["VeilRight"]["x"] - left,
            "h": veils["VeilBottom"]["y"] - top}


def picture(game, m):
    found = game.find_all(m, name="Picture", path="/CroppingGrid/", control=True)
    return found[-1]["rect"] if found else None


def crop_error(game, photo, frame, shown, work):
    """How far the saved picture is from the part of the photo the frame showed (0..1)."""
    out = os.path.join(work, "pictures")
    subprocess.run([game.save_tool, "extract", os.path.join(game.data_dir, "data.dat"), out],
                   check=True, capture_output=True)
    saved = [os.path.join(out, f) for f in os.listdir(out) if f.endswith(".png")]
    expect(len(saved) == 1, f"{len(saved)} pictures in the save file")
    scale = PHOTO_SIZE[0] / shown["w"]
    x, y = (frame["x"] - shown["x"]) * scale, (frame["y"] - shown["y"]) * scale
    w, h = frame["w"] * scale, frame["h"] * scale
    size = subprocess.run(["identify", "-format", "%wx%h", saved[0]], check=True,
                          capture_output=True, text=True).stdout
    expected = os.path.join(work, "expected.png")
    subprocess.run(["/usr/bin/convert", photo, "-crop",
                    f"{round(w)}x{round(h)}+{round(x)}+{round(y)}", "+repage",
                    "-resize", f"{size}!", expected], check=True)
    result = subprocess.run(["compare", "-metric", "RMSE", saved[0], expected, "null:"],
                            capture_output=True, text=True)
    # compare prints "absolute (normalised)" on stderr.
    error = float(result.stderr.split("(")[1].split(")")[0])
    log(f"crop {round(w)}x{round(h)}+{round(x)}+{round(y)} of the photo; saved {size}, "
        f"error {error:.4f}")
    return error


def road(args, games):
    photo = make_photo(args.work)
    game = driver.Game(args.game, args.save_tool, args.work, args=[photo], name="photo").start()
    games.append(game)

    # The photo opens in the crop window, fitted to cover the frame.
    first = game.wait(lambda m: m["scene"] == "New" and picture(game, m), "the photo under the frame")
    frame = frame_rect(game.last_map)
    expect(frame is not None, "no crop frame on screen")
    expect(first["w"] >= frame["w"] - 1 and first["h"] >= frame["h"] - 1,
           f"the photo {first} does not cover the frame {frame}")

    # Zoom out as far as it goes, then one step back in.
    reduce = game.wait_for(name="ReduceButton", control=True)
    game.click(reduce)
    smaller = game.wait(lambda m: (p := picture(game, m)) and p["w"] < first["w"] - 1 and p,
                        "the photo to shrink")
    while game.find_all(game.read_map(), name="ReduceButton", control=True):
        before = picture(game, game.last_map)
        game.click(reduce)
        smaller = game.wait(lambda m: (p := picture(game, m)) and p["w"] < before["w"] - 1 and p,
                            "the photo to shrink again", timeout=10)
    expect(abs(smaller["w"] / smaller["h"] - frame["w"] / frame["h"]) < 0.02
           or abs(smaller["h"] - frame["h"]) < 2 or abs(smaller["w"] - frame["w"]) < 2,
           f"fully zoomed out, the photo {smaller} does not fit the frame {frame}")
    game.click(game.wait_for(name="AugmentButton", control=True))
    zoomed = game.wait(lambda m: (p := picture(game, m)) and p["w"] > smaller["w"] + 1 and p,
                       "the photo to grow")

    # Drag the photo up and to the left: the frame then shows more of its right and bottom.
    start = driver.centre({"rect": frame})
    game.drag(start, (start[0] - 400, start[1] - 300))
    shown = game.wait(lambda m: (p := picture(game, m)) and p["x"] < zoomed["x"] - 1 and p,
                      "the photo to move")
    for edge in ("x", "y"):
        expect(shown[edge] <= frame[edge] + 1
               and shown[edge] + shown["w" if edge == "x" else "h"]
               >= frame[edge] + frame["w" if edge == "x" else "h"] - 1,
               f"the moved photo {shown} leaves part of the frame {frame} empty")

    game.snapshot("framed")
    game.click(game.wait_for(name="ValidateButton", control=True))
    game.click(game.control_with_text("6", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
              "the smallest size chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)

    save = game.save(lambda s: len(s["puzzles"]) == 1, "the photo's puzzle")
    expect(len(save["puzzles"]) == 1, f"{len(save['puzzles'])} puzzles after the start")
    puzzle = save["puzzles"][0]
    expect(save["currentPuzzle"] == puzzle["guid"], "the photo's puzzle is not current")
    sprite = puzzle["serializedSprite"]
    aspect = sprite["t_width"] / sprite["t_height"]
    expect(abs(aspect - frame["w"] / frame["h"]) < 0.01,
           f"the cropped picture is {sprite['t_width']}x{sprite['t_height']}, not the frame's shape")
    error = crop_error(game, photo, frame, shown, args.work)
    expect(error < 0.02, f"the saved picture is not what the frame showed (error {error:.4f})")

    solve(game, rows=2, columns=3)
    done = game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
    puzzle = game.save(lambda s: s["puzzles"] and s["puzzles"][0]["bestTime"] > 0,
                       "the completed puzzle")["puzzles"][0]
    expect(puzzle["bestTime"] > 0 and not puzzle["firstTime"] and puzzle["currentTime"] == 0
           and puzzle["puzzleState"] == empty_grid(2, 3),
           f"after completion the record is {puzzle}")

    game.click(done)
    game.click(game.wait_for(scene="Menu", name="Quit", control=True))
    game.wait_exit()
    game.save(lambda s: True, "the save after quitting")
    game.expect_clean_log()


if __name__ == "__main__":
    sys.exit(driver.run(road))
