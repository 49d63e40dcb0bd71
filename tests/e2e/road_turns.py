"""A 6-piece puzzle whose pieces turn, in a real window: "Turn pieces" switched on in the
parameters; a turned piece dropped turned into its own cell fills the board without finishing
it (the game says a piece is not in place); taken back, it is turned upright by second taps and
by the R key, and put home by a tap, which finishes the puzzle.

How each piece lies turned is read from preferences.json, which the game writes at every turn.
"""

import json
import os
import sys

import driver
from driver import expect, log
from play import cell_centre, piece_cell, placed_cells, tray_pieces
from road_no_drag import completed, held_in_tray

ROWS, COLUMNS = 2, 3


def turns(game, guid):
    """The puzzle's quarter turns by home cell, or None before the game has written them."""
    try:
        with open(os.path.join(game.data_dir, "preferences.json"), encoding="utf-8") as f:
            kept = json.load(f).get("turns", {}).get(guid)
    except (OSError, ValueError):
        return None
    return [int(q) for q in kept] if isinstance(kept, str) and len(kept) == ROWS * COLUMNS \
        else None


def turn_of(game, guid, cell):
    quarters = turns(game, guid)
    return None if quarters is None else quarters[cell[0] * COLUMNS + cell[1]]


def pick(game, piece):
    home = piece_cell(piece)
    game.click(piece)
    game.wait(lambda m: (held := held_in_tray(m)) and piece_cell(held) == home,
              f"piece {home} picked by a tap")
    return home


def tap_cell(game, cell):
    x, y = cell_centre(game, *cell, ROWS, COLUMNS)
    game.click({"path": f"cell {cell}", "rect": {"x": x - 1, "y": y - 1, "w": 2, "h": 2}})
    game.wait(lambda m: cell in placed_cells(m), f"piece {cell} in its cell")


def turn_upright(game, guid, piece, home):
    """Turns the picked piece a quarter at a time until it is upright: by a second tap on it, and
    by the R key every other quarter, each turn seen in the preferences."""
    step = 0
    while (now := turn_of(game, guid, home)) != 0:
        if step % 2:
            game.key("r")
        else:
            game.click(piece)
        game.wait(lambda m: turn_of(game, guid, home) == (now + 1) % 4,
                  f"piece {home} turned from {now} to {(now + 1) % 4} quarters")
        game.wait(lambda m: (held := held_in_tray(m)) and piece_cell(held) == home,
                  f"piece {home} still picked after its turn")
        step += 1


def road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="turns").start()
    games.append(game)
    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    game.click(game.wait_for(name="Preset3", control=True, scene="New"))
    switch = game.wait_for(name="Toggle", path="/TurnPieces/", control=True, scene="New")
    if not switch.get("on"):
        game.click(switch)
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Toggle",
                                                                path="/TurnPieces/")),
              "Turn pieces switched on")
    game.click(game.control_with_text("6", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size0")),
              "the smallest size chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    guid = game.save(lambda s: s["currentPuzzle"], "the new puzzle")["currentPuzzle"]
    dealt = game.wait(lambda m: turns(game, guid), "the pieces' turns in preferences.json")
    log(f"the pieces start turned {dealt} quarters")
    expect(any(dealt), "no piece of a puzzle with turning pieces starts turned")

    # A turned piece in its own cell, and every other piece home upright: the board is full and
    # not done.
    shown = game.wait(lambda m: tray_pieces(m, set()), "the tray's pieces")
    turned = next(p for p in shown if turn_of(game, guid, piece_cell(p)) != 0)
    turned_home = pick(game, turned)
    tap_cell(game, turned_home)
    for _ in range(ROWS * COLUMNS - 1):
        placed = placed_cells(game.read_map())
        piece = game.wait(lambda m: tray_pieces(m, placed), "a free piece in the tray")[0]
        home = pick(game, piece)
        turn_upright(game, guid, piece, home)
        tap_cell(game, home)
    game.wait_for(name="Placed", path="/Progress/", text=f"{ROWS * COLUMNS} / {ROWS * COLUMNS}")
    game.wait_for(name="Action", control=True, what="the notice that a piece is not in place")
    expect(not game.find_all(game.last_map, name="ToMenu", path="/GameComplete/"),
           "the puzzle finished with a piece lying turned")
    log(f"the board is full, piece {turned_home} turned: not finished")

    # Taken back by a tap, turned upright and put home: finished.
    on_board = game.wait(lambda m: next((o for o in m["objects"] if o["name"] == turned["name"]
                                         and "/Board/" in o["path"] and o.get("control")), None),
                         f"piece {turned_home} on the board")
    game.click(on_board)
    piece = game.wait(lambda m: next((o for o in tray_pieces(m, placed_cells(m))
                                      if o["name"] == turned["name"]), None),
                      f"piece {turned_home} back in the tray")
    pick(game, piece)
    turn_upright(game, guid, piece, turned_home)
    tap_cell(game, turned_home)
    game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
    game.snapshot("completed")
    game.save(completed, "the completed puzzle")
    game.expect_clean_log()


if __name__ == "__main__":
    sys.exit(driver.run(road))
