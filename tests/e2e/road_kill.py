"""The game killed with SIGKILL where a player would not expect to lose anything, in a real window
with real pointer input, and what the next start shows.

Each row of the table is a moment: just after START, a drop with no save, a SAVE press, a delete
and its undo, a slider let go, a closed terminal (SIGHUP) and the middle of a whole write. After
each kill the save is read as the game left it, and for play the next start's board is looked
at. With --mono and --interop, every save file a kill left is also read by .NET's
BinaryFormatter (Mono).
"""

import os
import shutil
import signal
import subprocess
import sys
import time

import driver
from driver import expect, log
from play import cell_centre, open_settings, placed_cells, tray_pieces
from road_preset import current, new_puzzle

ROWS, COLUMNS = 2, 3


class Road:
    def __init__(self, args, games):
        self.args = args
        self.games = games
        self.kept = os.path.join(args.work, "kept")
        os.makedirs(self.kept, exist_ok=True)
        self.runs = 0

    def start(self, label):
        self.runs += 1
        game = driver.Game(self.args.game, self.args.save_tool, self.args.work,
                           name=f"{self.runs:02d}-{label}").start()
        self.games.append(game)
        return game

    def kill(self, game, label, after):
        """SIGKILL `after` seconds from now; the save it leaves is kept for the formatter."""
        time.sleep(after)
        game.kill()
        log(f"killed {after * 1000:.0f} ms after {label}")
        path = os.path.join(game.data_dir, "data.dat")
        if os.path.exists(path):
            shutil.copyfile(path, os.path.join(self.kept, f"{self.runs:02d}-{label}.dat"))

    def save_as_left(self, game):
        """The save file exactly as the killed game left it: no waiting, no retry."""
        path = os.path.join(game.data_dir, "data.dat")
        result = subprocess.run([self.args.save_tool, "dump", path], capture_output=True,
                                text=True)
        expect(result.returncode == 0, f"the save a kill left does not load: {result.stderr}")
        import json
        return json.loads(result.stdout)

    def play(self, label):
        game = self.start(label)
        game.click(game.wait_for(scene="Menu", name="Continue", control=True))
        game.wait_for(name="SettingsButton", scene="Game", control=True)
        return game

    def place_one(self, game):
        placed = placed_cells(game.read_map())
        piece = game.wait(lambda m: tray_pieces(m, placed), "a free piece in the tray")[0]
        row, column = map(int, piece["name"].split(" ")[1].split(","))
        game.drag(driver.centre(piece), cell_centre(game, row, column, ROWS, COLUMNS))
        game.wait(lambda m: (row, column) in placed_cells(m), f"piece {row},{column} placed")
        return row, column


def road(args, games):
    r = Road(args, games)

    # START: the play scene shows the new puzzle, and the game is killed.
    game = r.start("start")
    new_puzzle(game, "Preset1")
    r.kill(game, "START", 0.5)
    save = r.save_as_left(game)
    expect(len(save["puzzles"]) == 1 and save["currentPuzzle"] is not None,
           f"the new puzzle is not in the save: {save['puzzles']}")

    # A drop, no save pressed: the next start shows the piece where it was dropped.
    game = r.play("drop")
    first = r.place_one(game)
    r.kill(game, "a drop", 0.6)
    game = r.play("after-drop")
    game.wait(lambda m: placed_cells(m) == {first}, f"piece {first} back on the board")

    # A SAVE press: the board is in the save file itself, which other readers see.
    second = r.place_one(game)
    open_settings(game)
    game.click(game.wait_for(name="Save", path="/Settings/", control=True))
    r.kill(game, "SAVE", 0.1)
    state = current(r.save_as_left(game))["puzzleState"]
    for row, column in (first, second):
        expect(state[row][column] == [row, column],
               f"the saved board lacks piece {row},{column}: {state}")

    # A delete taken back with the notice's UNDO.
    game = r.start("delete")
    new_puzzle(game, "Preset2")
    open_settings(game)
    game.click(game.wait_for(name="ToMenu", path="/Settings/", control=True))
    game.click(game.wait_for(scene="Menu", name="Load", control=True))
    game.click(game.wait_for(scene="Menu", name="DeleteButton", control=True))
    game.click(game.wait_for(name="Action", control=True))
    game.wait_gone("the notice's undo", name="Action", control=True)
    r.kill(game, "UNDO", 0.1)
    expect(len(r.save_as_left(game)["puzzles"]) == 2, "the delete's undo did not reach the save")

    # A slider let go: its last value is on disk within a moment.
    game = r.start("slider")
    # The menu may still be settling when it is first mapped: pressed again until it opens.
    for attempt in range(3):
        game.click(game.wait_for(scene="Menu", name="Settings", control=True))
        try:
            slider = game.wait_for(name="Slider", path="/MusicRow/", control=True,
                                   timeout=10)["rect"]
            break
        except driver.Failure:
            if attempt == 2:
                raise
    y = slider["y"] + slider["h"] / 2
    game.drag((slider["x"] + slider["w"] * 0.9, y), (slider["x"] + slider["w"] * 0.2, y))
    r.kill(game, "the slider's release", 0.3)
    volume = r.save_as_left(game)["settings"]["musicVolume"]
    expect(volume < 0.5, f"the music volume the slider left is {volume}")

    # A closed terminal (SIGHUP) ends the game through its quit, which stores the board whole.
    game = r.play("hang-up")
    third = r.place_one(game)
    game.process.send_signal(signal.SIGHUP)
    game.wait_exit()
    state = current(r.save_as_left(game))["puzzleState"]
    expect(state[third[0]][third[1]] == list(third), f"the hang-up lost piece {third}: {state}")

    # The middle of a whole write: the file still loads, as the last whole write or the new one.
    for delay in (0.0, 0.02, 0.05):
        game = r.play(f"write-{delay}")
        open_settings(game)
        game.click(game.wait_for(name="Save", path="/Settings/", control=True))
        r.kill(game, "SAVE", delay)
        r.save_as_left(game)

    if args.mono and args.interop:
        for name in sorted(os.listdir(r.kept)):
            result = subprocess.run([args.mono, args.interop, "read", os.path.join(r.kept, name)],
                                    capture_output=True, text=True)
            expect(result.returncode == 0,
                   f"BinaryFormatter does not read {name}: {result.stderr.strip()}")
            log(f"BinaryFormatter reads {name}: {result.stdout.strip()}")


if __name__ == "__main__":
    extra = driver.argparse.ArgumentParser(add_help=False)
    extra.add_argument("--mono")
    extra.add_argument("--interop")
    known, rest = extra.parse_known_args()

    def with_formatter(args, games):
        args.mono, args.interop = known.mono, known.interop
        road(args, games)

    sys.exit(driver.run(with_formatter, rest))
