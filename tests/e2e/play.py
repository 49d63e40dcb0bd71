"""Playing the puzzle through the UI map: pieces are named "Piece ROW,COLUMN" by their home cell,
tray pieces lie under the tray, placed ones under the board."""

import driver
from driver import expect, log


def piece_cell(obj):
    row, column = obj["name"].split(" ", 1)[1].split(",")
    return int(row), int(column)


def is_piece(obj):
    return obj["name"].startswith("Piece ") and obj.get("control")


def placed_cells(m):
    """Cells of the pieces lying on the board. A piece still held is on the board too while it is
    dragged, but draws its shadow: it counts once released."""
    held = {o["path"].rsplit("/", 1)[0] for o in m["objects"] if o["name"] == "Shadow"}
    return {piece_cell(o) for o in m["objects"]
            if is_piece(o) and "/Board/" in o["path"] and "/Puzzle/" in o["path"]
            and o["path"] not in held}


def tray_pieces(m, placed):
    """The tray's pieces shown now whose home cell is still free, in the tray's order."""
    return [o for o in m["objects"]
            if is_piece(o) and "/Tray/" in o["path"] and piece_cell(o) not in placed]


def board_rect(game):
    # The board's image spans exactly the area the pieces are dropped into.
    return game.wait_for(name="White", path="/Board/")["rect"]


def cell_centre(game, row, column, rows, columns):
    r = board_rect(game)
    return (r["x"] + (column + 0.5) * r["w"] / columns, r["y"] + (row + 0.5) * r["h"] / rows)


def empty_grid(rows, columns):
    return [[[-1, -1] for _ in range(columns)] for _ in range(rows)]


def clock(seconds):
    """A time as every screen of the game writes it: hours:minutes:seconds, no leading zeros."""
    return f"{seconds // 3600}:{seconds % 3600 // 60}:{seconds % 60}"


def solve(game, rows, columns):
    """Drags every piece from the tray to its home cell, turning the tray's pages as needed."""
    count = rows * columns
    for step in range(count):
        placed = placed_cells(game.read_map())
        shown = game.wait(lambda m: tray_pieces(m, placed) or turn_page(game, m),
                          "a free piece in the tray", timeout=30)
        piece = shown[0]
        row, column = piece_cell(piece)
        game.drag(driver.centre(piece), cell_centre(game, row, column, rows, columns))
        game.wait(lambda m: (row, column) in placed_cells(m),
                  f"piece {row},{column} on the board")
        log(f"piece {row},{column} is home ({step + 1} of {count})")
    expect(len(placed_cells(game.last_map)) == count, "not every piece lies on the board")


def page_count(m):
    """The tray's page count as it reads now ("3 / 16"), or None when the tray shows none."""
    shown = [o for o in m["objects"] if o["name"] == "PageCount" and "/Tray/" in o["path"]]
    return shown[-1].get("text") if shown else None


def turn_page(game, m):
    """Turns the tray a page onwards, or back from the last page towards the first (a piece
    carried back to the tray can lie on a page already passed), and waits until the page count
    shows the turn: the map is written every few frames, and a second press on a map that does
    not show the first yet would skip a page. Never itself a result."""
    arrows = {name: game.find_all(m, name=name, path="/Tray/", control=True)
              for name in ("LeftButton", "RightButton")}
    backwards = getattr(game, "tray_backwards", False)
    if not arrows["RightButton"]:
        backwards = True
    elif not arrows["LeftButton"]:
        backwards = False
    game.tray_backwards = backwards
    arrow = arrows["LeftButton" if backwards else "RightButton"]
    if not arrow:
        return None
    before = page_count(m)
    game.click(arrow[-1])
    try:
        game.wait(lambda now: page_count(now) != before, f"the tray's page after {before}",
                  timeout=5)
    except driver.Failure:
        log(f"the tray stayed on page {before}")
    return None


def open_settings(game):
    game.click(game.wait_for(name="SettingsButton", scene="Game", control=True))
    game.wait_for(name="ToMenu", path="/Settings/", control=True)
