"""A 96-piece puzzle solved on a zoomed board, in a real window with real pointer input.

The tray shows only the edge pieces first: the border is laid with the board zoomed in around
each piece's cell by the wheel (the whole board again with the 0 key when a cell lies out of
sight), after one pan of the empty board by a drag; then the inside pieces. The completion
window opens and the save holds the completed puzzle.
"""

import sys

import driver
from driver import expect, log
from play import cell_centre, empty_grid, placed_cells, tray_pieces, turn_page

ROWS, COLUMNS = 8, 12


def rect(game, name, path):
    return game.wait_for(name=name, path=path)["rect"]


def inside(r, point, margin=6):
    x, y = point
    return (r["x"] + margin <= x <= r["x"] + r["w"] - margin
            and r["y"] + margin <= y <= r["y"] + r["h"] - margin)


def is_edge(row, column):
    return row in (0, ROWS - 1) or column in (0, COLUMNS - 1)


def page_count(game):
    return game.wait_for(name="PageCount", path="/Tray/")["text"]


def aim(game, row, column, shown):
    """The cell's centre on screen, zooming in around it first (from the whole board when it
    lies out of sight)."""
    target = cell_centre(game, row, column, ROWS, COLUMNS)
    if not inside(shown, target):
        game.key("0")
        game.wait(lambda m: inside(shown, cell_centre(game, row, column, ROWS, COLUMNS)),
                  "the whole board again")
        target = cell_centre(game, row, column, ROWS, COLUMNS)
    if rect(game, "White", "/Board/")["w"] <= shown["w"] + 1:
        game.wheel(*target, 3)
        game.wait(lambda m: rect(game, "White", "/Board/")["w"] > shown["w"] * 1.5,
                  "the board zoomed in")
    target = cell_centre(game, row, column, ROWS, COLUMNS)  # the cell stays under the pointer
    expect(inside(shown, target), f"cell {row},{column} out of sight after zooming at it")
    return target


def on_board(game, m, name):
    """The piece lying on the board, once released: a piece still held (it draws its shadow)
    is on the board's path too, and would count as home before its drop."""
    held = {o["path"].rsplit("/", 1)[0] for o in m["objects"] if o["name"] == "Shadow"}
    found = [o for o in m["objects"]
             if o["name"] == name and "/Board/" in o["path"] and "/Puzzle/" in o["path"]
             and o["path"] not in held]
    return found[-1] if found else None


def in_its_cell(game, piece, row, column):
    """The piece lies in its own cell: its centre within a third of a cell of the cell's."""
    x, y = driver.centre(piece)
    cx, cy = cell_centre(game, row, column, ROWS, COLUMNS)
    board = rect(game, "White", "/Board/")
    return (abs(x - cx) < board["w"] / COLUMNS / 3 and abs(y - cy) < board["h"] / ROWS / 3)


def place(game, piece, shown):
    """Drags one tray piece home on the zoomed board. A piece carried near the board's shown
    edge pans the board under the pointer, which can make the drop miss: back in the tray it is
    carried again, and from a wrong cell it is first dragged back to the tray."""
    name = piece["name"]
    row, column = map(int, name.split(" ")[1].split(","))
    for attempt in range(4):
        target = aim(game, row, column, shown)
        game.drag(driver.centre(piece), target)
        try:
            dropped = game.wait(lambda m: on_board(game, m, name), f"{name} on the board",
                                timeout=5)
        except driver.Failure:
            dropped = None
        if dropped is not None and in_its_cell(game, dropped, row, column):
            return row, column
        log(f"piece {row},{column} missed its cell (attempt {attempt + 1}), carried again")
        if dropped is not None:
            game.drag(driver.centre(dropped), (shown["x"] + shown["w"] + 40, 700))
            game.wait(lambda m: on_board(game, m, name) is None, f"{name} back in the tray")
        placed = placed_cells(game.read_map())
        piece = game.wait(lambda m: next((o for o in tray_pieces(m, placed)
                                          if o["name"] == name), None),
                          f"piece {row},{column} shown in the tray")
    raise driver.Failure(f"piece {row},{column} never reached its cell")


def solve_kind(game, kind, count, shown):
    for step in range(count):
        placed = placed_cells(game.read_map())

        def free(m):
            return tray_pieces(m, placed) or turn_page(game, m)

        piece = game.wait(free, f"a free {kind} piece in the tray", timeout=30)[0]
        row, column = place(game, piece, shown)
        expect(is_edge(row, column) == (kind == "edge"), f"the {kind} tray dealt {row},{column}")
        log(f"{kind} piece {row},{column} is home ({step + 1} of {count})")


def road(args, games):
    game = driver.Game(args.game, args.save_tool, args.work, name="zoom").start()
    games.append(game)
    game.click(game.wait_for(name="New", control=True, scene="Menu"))
    game.click(game.wait_for(name="Preset3", control=True, scene="New"))
    game.click(game.control_with_text("96", scene="New"))
    game.wait(lambda m: any(o.get("on") for o in game.find_all(m, name="Size3")),
              "96 pieces chosen")
    game.click(game.wait_for(name="StartGameBtn", control=True, scene="New"))
    game.wait_for(name="SettingsButton", scene="Game", control=True)
    expect(page_count(game) == "1 / 16", f"the tray of 96 shows {page_count(game)!r}")

    # The edges: 36 pieces on 6 pages.
    game.click(game.wait_for(name="Edges", path="/Tray/", control=True))
    game.wait(lambda m: page_count(game) == "1 / 6", "the edge pieces' six pages")

    # Zoomed in, a drag on the empty board pans it.
    shown = rect(game, "White", "/Board/")
    centre = (shown["x"] + shown["w"] / 2, shown["y"] + shown["h"] / 2)
    game.wheel(*centre, 3)
    game.wait(lambda m: rect(game, "White", "/Board/")["w"] > shown["w"] * 1.5, "zoomed in")
    before = rect(game, "White", "/Board/")["x"]
    game.drag(centre, (centre[0] + 150, centre[1]))
    game.wait(lambda m: rect(game, "White", "/Board/")["x"] > before + 100, "the board panned")
    expect(placed_cells(game.last_map) == set(), "the pan picked up a piece")
    game.snapshot("zoomed")

    solve_kind(game, "edge", 36, shown)
    game.click(game.wait_for(name="Inside", path="/Tray/", control=True))
    game.wait(lambda m: page_count(game) == "1 / 10", "the inside pieces' ten pages")
    solve_kind(game, "inside", 60, shown)

    game.wait_for(name="ToMenu", path="/GameComplete/", control=True, timeout=30)
    game.snapshot("completed")
    save = game.save(lambda s: any(p["guid"] == s["currentPuzzle"] and p["bestTime"] > 0
                                   for p in s["puzzles"]), "the completed puzzle")
    record = [p for p in save["puzzles"] if p["guid"] == save["currentPuzzle"]][0]
    expect(record["puzzleState"] == empty_grid(ROWS, COLUMNS), "the completed board was kept")
    expect(record["bestTime"] > 0 and not record["firstTime"], f"no best time: {record}")
    game.expect_clean_log()


if __name__ == "__main__":
    sys.exit(driver.run(road))
