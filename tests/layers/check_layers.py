#!/usr/bin/env python3
"""Fails when an include points the wrong way between the code's layers.

platform knows nothing of utilities or scenes, utilities nothing of scenes, and a scene nothing
of another scene (only the registry that lists the scenes sees them all).
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SCENES = ("game", "new", "menu")


def layer_faults(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(src).parts
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            head = target.split("/")
            if parts[0] == "platform" and head[0] in ("utilities", "scenes"):
                yield path, target
            elif parts[0] == "utilities" and head[0] == "scenes":
                yield path, target
            elif (parts[0] == "scenes" and len(parts) > 2 and parts[1] in SCENES
                  and head[0] == "scenes" and len(head) > 2 and head[1] != parts[1]):
                yield path, target


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    faults = list(layer_faults(src))
    for path, target in faults:
        print(f"{path}: includes {target} across layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
