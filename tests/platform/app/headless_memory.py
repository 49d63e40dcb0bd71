"""A headless run's memory stays flat: the peak resident size after many frames is within a
small margin of the peak after a few hundred. Usage: headless_memory.py TESSELLARY DATA_DIR"""

import os
import shutil
import subprocess
import sys

SHORT, LONG = 20, 1000
# What a run may gain between the two lengths: the allocator's and the sanitizer's own slack,
# not a frame's worth of anything per frame (a 1280x720 frame is 3.5 MB).
MARGIN_MB = 64


def peak_mb(program, data, frames):
    shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=8")
    child = subprocess.Popen([program, "--headless", "--scene", "Menu", "--frames", str(frames),
                              "--data-dir", data], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"the {frames}-frame run failed (status {status})")
    return usage.ru_maxrss / 1024


def main():
    program, data = sys.argv[1], sys.argv[2]
    short = peak_mb(program, data, SHORT)
    long = peak_mb(program, data, LONG)
    print(f"peak resident size: {short:.0f} MB after {SHORT} frames, {long:.0f} MB after {LONG}")
    if long > short + MARGIN_MB:
        sys.exit(f"a headless run grows: {long - short:.0f} MB more after {LONG - SHORT} more frames")


if __name__ == "__main__":
    main()
