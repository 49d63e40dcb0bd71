#!/usr/bin/env python3
"""A stand-in for the game in the driver's own test: it starts a child of its own (as the game
starts a file dialog), writes both process ids beside the map it was given, and waits forever."""

import os
import subprocess
import sys
import time

child = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(3600)"])
with open(os.environ["TESSELLARY_UI_MAP"] + ".pids", "w") as f:
    f.write(f"{os.getpid()} {child.pid}\n")
while True:
    time.sleep(3600)
