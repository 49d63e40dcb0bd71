"""A 6-piece puzzle solved without a single drag, in a real window: once with keys alone, from
the menu through the parameters to the completion window and back, and once with taps alone (a
press and release without moving: a tap on a tray piece picks it, a tap on its cell puts it there).

The keys road follows the focus ring on screen: its four bars are in the map of the screen, and
the control, tray piece or cell they surround is the one the next key acts on.
"""

import sys

import driver
from driver import expect, log
from play import cell_centre, empty_grid, is_piece, piece_cell, placed_cells, tray_pieces

ROWS, COLUMNS = 2, 3
# Tab through every control of a screen before giving up on finding one.
MAX_TABS = 40


def ring(m, owner):
    """The focus ring's rectangle (the union of its bars) drawn by the ring object `owner`
    ("KeyFocusRing" on every screen's controls, "FocusRing" on the play screen's tray and
    board), or None while it is hidden."""
    bars = [o["rect"] for o in m["objects"]
            if o["name"] == "Bar" and f"/{owner}/" in o["path"] + "/"]
    if len(bars) != 4:
        return None
    x0 = min(r["x"] for r in bars)
    y0 = min(r["y"] for r in bars)
    x1 = max(r["x"] + r["w"] for r in bars)
    y1 = max(r["y"] + r["h"] for r in bars)
    return {"x": x0, "y": y0, "w": x1 - x0, "h": y1 - y0}


def ringed(m, owner, candidates):
    """The candidate the ring surrounds: the one whose centre lies nearest the ring's, among
    those that fit inside it."""
    around = ring(m, owner)
    if around is None:
        return None
    cx, cy = driver.centre({"rect": around})

    def fits(o):
        r = o["rect"]
        return (r["x"] >= around["x"] - 1 and r["y"] >= around["y"] - 1
                and r["x"] + r["w"] <= around["x"] + around["w"] + 1
                and r["y"] + r["h"] <= around["y"] + around["h"] + 1)
    inside = [o for o in candidates if fits(o)]
    if not inside:
        return None
    return min(inside, key=lambda o: (driver.centre(o)[0] - cx) ** 2
               + (driver.centre(o)[1] - cy) ** 2)


def focused_control(game, m):
    return ringed(m, "KeyFocusRing", [o for o in m["objects"] if o.get("control")])


def press_until_focused(game, name, scene, key="Tab"):
    """Tabs through the screen's controls until the ring surrounds the control `name`. Each
    press waits until the ring has moved, so that no press is lost to a map not yet written."""
    game.wait_for(name=name, scene=scene, control=True)
    for _ in range(MAX_TABS):
        m = game.read_map()
        now = focused_control(game, m) if m["scene"] == scene and not m["busy"] else None
        if now is not None and now["name"] == name:
            return now
        before = ring(m, "KeyFocusRing")
        game.key(key)
        game.wait(lambda m: ring(m, "KeyFocusRing") not in (None, before),
                  f"the focus ring moved on from {before}", timeout=10)
    raise driver.Failure(f"the focus ring never reached {name} on {scene}")


def press_control(game, name, scene):
    log(f"keys: {name} on {scene}")
    press_until_focused(game, name, scene)
    game.key("Return")


def ringed_piece(game, m):
    pieces = [o for o in m["objects"] if is_piece(o) and "/Tray/" in o["path"]]
    return ringed(m, "FocusRing", pieces)


def ringed_cell(game, m):
    """The board cell the play screen's ring surrounds, as (row, column)."""
    around = ring(m, "FocusRing")
    if around is None:
        return None
    x, y = driver.centre({"rect": around})
    cells = [(r, c) for r in range(ROWS) for c in range(COLUMNS)]
    return min(cells, key=lambda rc: (cell_centre(game, *rc, ROWS, COLUMNS)[0] - x) ** 2
               + (cell_centre(game, *rc, ROWS, COLUMNS)[1] - y) ** 2)


def held_in_tray(m):
    """The tray piece a tap or a key has picked: it is raised over its shadow."""
    raised = {o["path"].rsplit("/", 1)[0] for o in m["objects"]
              if o["name"] == "Shadow" and "/Tray/" in o["path"]}
    held = [o for o in m["objects"] if is_piece(o) and o["path"] in raised]
    return held[-1] if held else None


def solve_with_keys(game):
    # The first key shows the ring on the tray's focused piece.
    game.key("Tab")
    for step in range(ROWS * COLUMNS):
        piece = game.wait(lambda m: ringed_piece(game, m), "the ring on a tray piece")
        home = piece_cell(piece)
        game.key("Return")
        game.wait(lambda m: (held := held_in_tray(m)) and piece_cell(held) == home,
                  f"piece {home} picked by Enter")
        at = game.wait(lambda m: ringed_cell(game, m), "the ring on a board cell")
        # Over to the piece's own cell, one arrow at a time, each seen to move the ring.
        while at != home:
            row, column = at
            if column != home[1]:
                game.key("Right" if home[1] > column else "Left")
            else:
                game.key("Down" if home[0] > row else "Up")
            before = at
            at = game.wait(lambda m: (now := ringed_cell(game, m)) != before and now,
                           f"the ring moved on from cell {before}", timeout=10)
        game.key("space" if step % 2 else "Return")
        game.wait(lambda m: home in placed_cells(m), f"piece {home} put home by the keys")
        log(f"keys: piece {home} is home ({step + 1} of {ROWS * COLUMNS})")


def solve_with_taps(game):
    # A tap on another piece while one is picked picks that one instead.
    shown = game.wait(lambda m: tray_pieces(m, set())[:2] if len(tray_pieces(m, set())) > 1
                      else None, "two pieces in the tray")
    game.click(shown[0])
    game.wait(lambda m: (held := held_in_tray(m)) and held["name"] == shown[0]["name"],
              f"{shown[0]['name']} picked by a tap")
    game.click(shown[1])
    game.wait(lambda m: (held := held_in_tray(m)) and held["name"] == shown[1]["name"],
              f"the tap on {shown[1]['name']} picked it instead")
    # A second tap on the picked piece puts it back.
    game.click(shown[1])
    game.wait(lambda m: held_in_tray(m) is None, "the picked piece put back by a second tap")
    for step in range(ROWS * COLUMNS):
        placed = placed_cells(game.read_map())
        piece = game.wait(lambda m: tray_pieces(m, placed), "a free piece in the tray")[0]
        home = piece_cell(piece)
        game.click(piece)
        game.wait(lambda m: (held := held_in_tray(m)) and piece_cell(held) == home,
                  f"piece {home} picked by a tap")
        x, y = cell_centre(game, *home, ROWS, COLUMNS)
        game.click({"path": f"cell {home}", "rect": {"x": x - 1, "y": y - 1, "w": 2, "h": 2}})
        game.wait(lambda m: home in placed_cells(m), f"piece {home} put home by a tap")
        log(f"taps: piece {home} is home ({step + 1} of {ROWS * COLUMNS})")


def completed(save):
    found = [p for p in save["puzzles"] if p["guid"] == save["currentPuzzle"]]
    return len(found) == 1 and found[0]["bestTime"] > 0 and not found[0]["firstTime"]


def check_completed(game):
    game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
    save = game.save(completed, "the completed puzzle")
    record = [p for p in save["puzzles"] if p["guid"] == save["currentPuzzle"]][0]
    expect(record["puzzleState"] == empty_grid(ROWS, COLUMNS), "a completed puzzle kept its board")
    expect(record["puzzleSize"] == 0, f"the puzzle solved is of size {record['puzzleSize']}")


def keys_road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="keys").start()
    games.append(game)
    press_control(game, "New", "Menu")
    press_control(game, "Preset1", "New")
    size = game.wait_for(name="Size0", scene="New", control=True)
    if not size.get("on"):
        press_control(game, "Size0", "New")
        game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
                  "the smallest size chosen by keys")
    press_control(game, "StartGameBtn", "New")
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    solve_with_keys(game)
    check_completed(game)
    game.snapshot("completed")
    press_control(game, "ToMenu", "Game")
    game.wait_for(name="Continue", scene="Menu", control=True)
    game.expect_clean_log()
    game.kill()


def taps_road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="taps").start()
    games.append(game)
    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    game.click(game.wait_for(name="Preset2", control=True, scene="New"))
    game.click(game.control_with_text("6", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
              "the smallest size chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    solve_with_taps(game)
    check_completed(game)
    game.snapshot("completed")
    game.expect_clean_log()
    game.kill()


def road(args, games):
    keys_road(args, games)
    taps_road(args, games)


if __name__ == "__main__":
    sys.exit(driver.run(road))
