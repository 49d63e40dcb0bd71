"""The road of one puzzle, in a real window with real pointer input.

Menu, new puzzle, a preset picture, a title, the smallest size, start; the whole puzzle solved
piece by piece; the completion window; back to the menu. A second puzzle is started and left with
one piece on the board, so that the menu offers the browser; continue brings that piece back; the
browser shows the first puzzle with its best time and plays it again; save and quit. The save
file is read after every step.
"""

import sys

import driver
from driver import expect, log
from play import cell_centre, clock, empty_grid, open_settings, placed_cells, solve, tray_pieces

TITLE = "Evening lake"


def new_puzzle(game, preset, title=None):
    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    game.click(game.wait_for(name=preset, control=True, scene="New"))
    if title is not None:
        game.click(game.wait_for(name="TitleInput", control=True, scene="New"))
        game.type_text(title)
        game.wait(lambda m: game.find_all(m, name="TitleInput", control=True)
                  and game.find_all(m, name="TitleInput")[-1].get("field") == title,
                  f"the title {title!r} in the field")
    game.click(game.control_with_text("6", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
              "the smallest size chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)


def current_or_none(save):
    found = [p for p in save["puzzles"] if p["guid"] == save["currentPuzzle"]]
    return found[0] if len(found) == 1 else None


def completed(puzzle):
    return puzzle is not None and puzzle["bestTime"] > 0 and not puzzle["firstTime"]


def current(save):
    guid = save["currentPuzzle"]
    found = [p for p in save["puzzles"] if p["guid"] == guid]
    expect(len(found) == 1, f"the current puzzle {guid} is not in the list")
    return found[0]


def road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="first-run").start()
    games.append(game)
    game.wait_for(scene="Menu", name="New", control=True)
    expect(not game.find_all(game.last_map, name="Continue", control=True),
           "a fresh game offers to continue")
    save = game.save(lambda s: True, "a save file")
    expect(save["puzzles"] == [] and save["currentPuzzle"] is None,
           f"a fresh save holds puzzles: {save}")

    # A preset picture, titled, at the smallest size.
    new_puzzle(game, "Preset1", TITLE)
    save = game.save(lambda s: len(s["puzzles"]) == 1, "the first puzzle")
    expect(len(save["puzzles"]) == 1, f"{len(save['puzzles'])} puzzles after the first start")
    first = current(save)
    expect(first["puzzleName"] == TITLE, f"the title is {first['puzzleName']!r}")
    expect(first["puzzleSize"] == 0 and not first["isNull"], f"the new record is {first}")
    expect(first["puzzleState"] == empty_grid(2, 3), "the new puzzle's board is not empty")
    expect(first["currentTime"] == 0 and first["bestTime"] == 0 and first["firstTime"],
           "the new puzzle's times are not fresh")
    expect(first["serializedSprite"] is not None, "the new puzzle has no picture")

    # Every piece into its home cell, then the completion window.
    solve(game, rows=2, columns=3)
    done = game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
    body = game.wait_for(name="Body", path="/GameComplete/")["text"]
    game.snapshot("completed")
    save = game.save(lambda s: completed(current_or_none(s)), "the completed puzzle")
    first = current(save)
    expect(first["puzzleState"] == empty_grid(2, 3), "a completed puzzle keeps its pieces")
    expect(first["currentTime"] == 0, f"currentTime is {first['currentTime']} after completion")
    expect(first["bestTime"] > 0 and not first["firstTime"],
           f"best time {first['bestTime']}, firstTime {first['firstTime']} after completion")
    best = first["bestTime"]
    expect(clock(best) in body, f"the completion window says {body!r}, not the time {clock(best)}")
    game.click(done)

    # Back in the menu: continue is offered; the browser only once a second puzzle exists.
    game.wait_for(scene="Menu", name="Continue", control=True)
    expect(not game.find_all(game.last_map, name="Load", control=True),
           "the browser is offered with only the current puzzle saved")

    # A second puzzle, left with one piece on the board.
    new_puzzle(game, "Preset2")
    piece = tray_pieces(game.last_map, set())[0]
    row, column = map(int, piece["name"].split(" ")[1].split(","))
    game.drag(driver.centre(piece), cell_centre(game, row, column, 2, 3))
    game.wait(lambda m: (row, column) in placed_cells(m), "the first piece on the board")
    open_settings(game)
    game.click(game.wait_for(name="ToMenu", path="/Settings/", control=True))
    game.wait_for(scene="Menu", name="Load", control=True)
    save = game.save(lambda s: len(s["puzzles"]) == 2 and s["currentPuzzle"] != first["guid"]
                     and (current_or_none(s) or {}).get("puzzleState")
                     and current_or_none(s)["puzzleState"][row][column] == [row, column],
                     "the second puzzle with its piece")
    expect(len(save["puzzles"]) == 2, f"{len(save['puzzles'])} puzzles after the second start")
    second = current(save)
    expect(second["guid"] != first["guid"], "the second puzzle did not become current")
    expect(second["puzzleState"][row][column] == [row, column],
           f"the saved board does not hold piece {row},{column}: {second['puzzleState']}")

    # Continue: the piece is back where it was left.
    game.click(game.wait_for(scene="Menu", name="Continue", control=True))
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    game.wait(lambda m: placed_cells(m) == {(row, column)}, "the saved piece restored")
    open_settings(game)
    game.click(game.wait_for(name="ToMenu", path="/Settings/", control=True))

    # The browser shows the first puzzle with its best time, and plays it.
    game.click(game.wait_for(scene="Menu", name="Load", control=True))
    entry = game.wait_for(text=TITLE, name="Title", path="/Element", scene="Menu")
    element = entry["path"].rsplit("/", 1)[0]
    score = game.wait_for(name="Score", path=element + "/")
    game.snapshot("browser")
    expect(score["text"] == clock(best), f"the browser shows {score['text']!r}, best is {best}")
    play = game.wait_for(name="LoadButton", path=element + "/", control=True)
    game.click(play)
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    shown = game.wait_for(name="BestTime", path="/Timer/")["text"]
    expect(shown == clock(best), f"the play screen shows the best time {shown!r}")
    expect(placed_cells(game.last_map) == set(), "the completed puzzle restarts with pieces placed")
    game.save(lambda s: s["currentPuzzle"] == first["guid"], "the browser's puzzle current")

    # Save and quit: the game ends and its file still loads.
    open_settings(game)
    game.click(game.wait_for(name="SaveAndQuit", path="/Settings/", control=True))
    game.wait_exit()
    save = game.save(lambda s: True, "the save after quitting")
    expect(len(save["puzzles"]) == 2 and current(save)["guid"] == first["guid"],
           "the save after quitting lost a puzzle or the current one")
    game.expect_clean_log()
    log(f"best time {best} s")


if __name__ == "__main__":
    sys.exit(driver.run(road))
