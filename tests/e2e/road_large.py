"""The border of a 486-piece puzzle laid by hand in a real window, and the rest left to autoplay.

"Larger puzzles" is switched on in the menu's settings, and a puzzle of 18 x 27 started: it
opens with the large tray. The Edges filter shows its 86 edge pieces; each is dragged home on
the board zoomed in by the wheel: a piece of the page whose cell is in sight, else the first,
around whose cell the board is zoomed in again (from the whole board, with the 0 key). The game is quit and started again with --autoplay-fast: continued,
the puzzle shows its border in place and the game lays the other 400 pieces, up to the
completion window; the save holds the completed puzzle.
"""

import os
import sys
import time

import driver
from driver import expect, log
from play import open_settings, piece_cell, placed_cells, tray_pieces, turn_page

ROWS, COLUMNS = 18, 27
EDGES = 2 * (ROWS + COLUMNS) - 4


def rect(game, name, path):
    return game.wait_for(name=name, path=path)["rect"]


def inside(r, point, margin=4):
    x, y = point
    return (r["x"] + margin <= x <= r["x"] + r["w"] - margin
            and r["y"] + margin <= y <= r["y"] + r["h"] - margin)


def is_edge(row, column):
    return row in (0, ROWS - 1) or column in (0, COLUMNS - 1)


def page_count(m):
    shown = [o for o in m["objects"] if o["name"] == "PageCount" and "/Tray/" in o["path"]]
    return shown[-1].get("text") if shown else None


def board_rect_in(m):
    found = [o for o in m["objects"] if o["name"] == "White" and "/Board/" in o["path"]]
    return found[-1]["rect"] if found else None


def centre_in(board, row, column):
    return (board["x"] + (column + 0.5) * board["w"] / COLUMNS,
            board["y"] + (row + 0.5) * board["h"] / ROWS)


def zoomed(m, shown):
    board = board_rect_in(m)
    return board is not None and board["w"] > shown["w"] * 1.4


def whole(m, shown):
    board = board_rect_in(m)
    return board is not None and board["w"] <= shown["w"] + 1


def zoom_at(game, row, column, shown):
    """Zooms in around the cell (from the whole board again when the board is zoomed in
    elsewhere) and gives the map that shows it."""
    m = game.last_map
    if not whole(m, shown):
        game.key("0")
        m = game.wait(lambda m: whole(m, shown) and m, "the whole board again")
    # Two notches: the cells are half as large again, and the view keeps much of the border.
    game.wheel(*centre_in(board_rect_in(m), row, column), 2)
    return game.wait(lambda m: zoomed(m, shown) and m, "the board zoomed in")


def lay_border(game, shown):
    """Lays the tray's edge pieces one by one: a piece whose cell the zoomed board shows when
    the page has one, else the first, with the board zoomed in around its cell."""
    for step in range(EDGES):
        placed = placed_cells(game.read_map())
        pieces = game.wait(lambda m: tray_pieces(m, placed) or turn_page(game, m),
                           "a free edge piece in the tray", timeout=30)
        m = game.last_map
        board = board_rect_in(m)
        in_sight = [p for p in pieces
                    if zoomed(m, shown) and inside(shown, centre_in(board, *piece_cell(p)))]
        piece = (in_sight or pieces)[0]
        name = piece["name"]
        row, column = piece_cell(piece)
        expect(is_edge(row, column), f"the Edges tray shows {name}")
        if not in_sight:
            m = zoom_at(game, row, column, shown)
        for attempt in range(3):
            target = centre_in(board_rect_in(game.last_map), row, column)
            expect(inside(shown, target), f"cell {row},{column} out of sight after zooming at it")
            game.drag(driver.centre(piece), target, steps=4, step_time=0.03)
            try:
                game.wait(lambda m: (row, column) in placed_cells(m), f"{name} home", timeout=5)
                break
            except driver.Failure:
                # A drop near the shown board's rim pans it: the piece is back in the tray (or in
                # a wrong cell, where the next attempt finds it on the board and carries it on).
                log(f"{name} missed its cell (attempt {attempt + 1})")
                m = game.read_map()
                again = [o for o in m["objects"] if o["name"] == name and o.get("control")]
                expect(again, f"{name} is nowhere on screen after its drop")
                piece = again[-1]
                zoom_at(game, row, column, shown)
        else:
            raise driver.Failure(f"{name} never reached its cell")
        if (step + 1) % 10 == 0 or step + 1 == EDGES:
            log(f"border: {step + 1} of {EDGES} pieces home")


def completed(save):
    found = [p for p in save["puzzles"] if p["guid"] == save["currentPuzzle"]]
    return len(found) == 1 and found[0]["bestTime"] > 0 and not found[0]["firstTime"]


def road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="border").start()
    games.append(game)
    # The larger sizes are offered once the menu's settings switch them on.
    for attempt in range(3):
        game.click(game.wait_for(scene="Menu", name="Settings", control=True))
        try:
            switch = game.wait_for(name="Switch", path="/LargerPuzzlesRow/", control=True,
                                   timeout=10)
            break
        except driver.Failure:
            if attempt == 2:
                raise
    if not switch.get("on"):
        game.click(switch)
    game.wait(lambda m: any(o.get("on") for o in game.find_all(
        m, name="Switch", path="/LargerPuzzlesRow/", control=True)), "Larger puzzles on")
    game.key("Escape")
    game.wait_gone("the settings window", name="Switch", path="/LargerPuzzlesRow/")

    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    game.click(game.wait_for(name="Preset4", control=True, scene="New"))
    game.click(game.control_with_text("486", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size7")),
              "486 pieces chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True, timeout=120)

    # The large tray: several rows of pieces, so far fewer pages than the strip's.
    m = game.wait(lambda m: page_count(m) and m, "the tray's page count")
    pages_all = int(page_count(m).split(" / ")[1])
    rows = {round(o["rect"]["y"]) for o in tray_pieces(m, set())}
    expect(len(rows) > 1, f"the tray of 486 pieces lays them in {len(rows)} row(s)")
    game.click(game.wait_for(name="Edges", path="/Tray/", control=True))
    m = game.wait(lambda m: page_count(m) not in (None, f"1 / {pages_all}") and m,
                  "the Edges filter's pages")
    log(f"the large tray shows {len(tray_pieces(m, set()))} pieces a page, "
        f"{pages_all} pages of all pieces, {page_count(m)} of edges")

    shown = rect(game, "White", "/Board/")
    started = time.monotonic()
    lay_border(game, shown)
    log(f"the border of {EDGES} pieces laid in {time.monotonic() - started:.1f} s")
    game.key("0")
    game.wait(lambda m: whole(m, shown), "the whole board again")
    game.wait_for(name="Placed", path="/Progress/", text=f"{EDGES} / {ROWS * COLUMNS}")
    game.snapshot("border")
    game.expect_clean_log()
    open_settings(game)
    game.click(game.wait_for(name="SaveAndQuit", path="/Settings/", control=True))
    game.wait_exit()
    save = game.save(lambda s: len(s["puzzles"]) == 1, "the puzzle after quitting")
    laid = {(r, c) for r, line in enumerate(save["puzzles"][0]["puzzleState"])
            for c, cell in enumerate(line) if cell == [r, c]}
    expect(len(laid) == EDGES and all(is_edge(*cell) for cell in laid),
           f"the save holds {len(laid)} pieces home, not the border's {EDGES}")

    # The rest by autoplay, continued from the save. The road only waits for its end there, so
    # the game looks at its screen for the map less often than while the border is laid.
    os.environ["TESSELLARY_UI_MAP_FRAMES"] = "30"
    game = driver.Game(args.game, args.save_tool, args.work, args=["--autoplay-fast"],
                       name="autoplay").start()
    games.append(game)
    game.click(game.wait_for(scene="Menu", name="Continue", control=True))
    game.wait_for(name="SettingsButton", scene="Game", control=True, timeout=120)
    started = time.monotonic()
    game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=480)
    log(f"autoplay laid the other {ROWS * COLUMNS - EDGES} pieces in "
        f"{time.monotonic() - started:.1f} s")
    game.snapshot("completed")
    game.save(completed, "the completed puzzle")
    game.expect_clean_log()


if __name__ == "__main__":
    sys.exit(driver.run(road))
