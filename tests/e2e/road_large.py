"""The border of a 486-piece puzzle laid by hand in a real window, and the rest left to autoplay.

"Larger puzzles" is switched on in the menu's settings, and a puzzle of 18 x 27 started: it
opens with the large tray. The Edges filter shows its 86 edge pieces; each is dragged home on
the board zoomed in around its cell by the wheel (the whole board again with the 0 key when
the cell lies out of sight). The game is quit and started again with --autoplay-fast: continued,
the puzzle shows its border in place and the game lays the other 400 pieces, up to the
completion window; the save holds the completed puzzle.
"""

import sys
import time

import driver
from driver import expect, log
from play import cell_centre, open_settings, placed_cells, tray_pieces, turn_page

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


def board_width(game):
    return rect(game, "White", "/Board/")["w"]


def aim(game, row, column, shown):
    """The cell's centre on the zoomed board, zooming in around it first (from the whole board
    when it lies out of sight)."""
    target = cell_centre(game, row, column, ROWS, COLUMNS)
    if not inside(shown, target):
        game.key("0")
        game.wait(lambda m: board_width(game) <= shown["w"] + 1, "the whole board again")
        target = cell_centre(game, row, column, ROWS, COLUMNS)
    if board_width(game) <= shown["w"] + 1:
        game.wheel(*target, 3)
        game.wait(lambda m: board_width(game) > shown["w"] * 1.5, "the board zoomed in")
        target = cell_centre(game, row, column, ROWS, COLUMNS)
    expect(inside(shown, target), f"cell {row},{column} out of sight after zooming at it")
    return target


def lay_border(game, shown):
    for step in range(EDGES):
        placed = placed_cells(game.read_map())
        piece = game.wait(lambda m: tray_pieces(m, placed) or turn_page(game, m),
                          "a free edge piece in the tray", timeout=30)[0]
        name = piece["name"]
        row, column = map(int, name.split(" ")[1].split(","))
        expect(is_edge(row, column), f"the Edges tray shows {name}")
        for attempt in range(3):
            game.drag(driver.centre(piece), aim(game, row, column, shown), steps=4,
                      step_time=0.03)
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
    game.wait(lambda m: board_width(game) <= shown["w"] + 1, "the whole board again")
    game.wait_for(name="Placed", path="/Progress/", text=f"{EDGES} / {ROWS * COLUMNS}")
    game.snapshot("border")
    expect(not game.errors_in_log(), "errors in the game's log:\n"
           + "\n".join(game.errors_in_log()))
    open_settings(game)
    game.click(game.wait_for(name="SaveAndQuit", path="/Settings/", control=True))
    game.wait_exit()
    save = game.save(lambda s: len(s["puzzles"]) == 1, "the puzzle after quitting")
    laid = {(r, c) for r, line in enumerate(save["puzzles"][0]["puzzleState"])
            for c, cell in enumerate(line) if cell == [r, c]}
    expect(len(laid) == EDGES and all(is_edge(*cell) for cell in laid),
           f"the save holds {len(laid)} pieces home, not the border's {EDGES}")

    # The rest by autoplay, continued from the save.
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
    errors = game.errors_in_log()
    expect(not errors, "errors in the game's log:\n" + "\n".join(errors))


if __name__ == "__main__":
    sys.exit(driver.run(road))
