#!/usr/bin/env python3
"""Fails when an include points the wrong way between the code's layers.

platform knows nothing of utilities or scenes, utilities nothing of scenes, and a scene nothing
of another scene (only the registry that lists the scenes sees them all). Inside platform/ and
utilities/ the folders are ordered too (the tables below): a file includes its own folder and
folders of lower rows only, so a folder on a row above, or beside it on its own row, is a fault,
and so is a folder the table does not place.

With --every-file-faults the tree is a fixture of wrong includes: the check passes only when
each of its files is reported.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SCENES = ("game", "new", "menu")

# From the bottom up; folders on one row do not include each other.
FOLDER_ORDER = {
    "platform": (
        ("errors", "log", "math", "random"),
        ("ads", "image", "input", "serialization", "time", "work"),
        ("render",),
        ("device",),
        ("core", "text"),
        ("audio", "gallery", "tween", "ui"),
        ("automation",),
        ("app",),
    ),
    "utilities": (
        ("ads", "environment", "extensions", "input", "localization", "pieces", "puzzle_size",
         "scene_management", "version"),
        ("difficulty", "store"),
        ("data",),
        ("pictures", "preferences", "sound"),
        ("manager",),
        ("accessibility", "ui"),
        ("ui_kit",),
        ("notifications",),
    ),
}
RANKS = {layer: {folder: rank for rank, row in enumerate(rows) for folder in row}
         for layer, rows in FOLDER_ORDER.items()}


def folder_fault(layer: str, source: str, target: str):
    ranks = RANKS[layer]
    if source not in ranks or target not in ranks or source == target:
        return None  # an unplaced folder is reported once per file, below
    if ranks[target] >= ranks[source]:
        return f"{layer}/{source} may not include {layer}/{target} (not on a lower row)"
    return None


def include_fault(parts, target: str):
    head = target.split("/")
    if parts[0] == "platform" and head[0] in ("utilities", "scenes"):
        return "across layers"
    if parts[0] == "utilities" and head[0] == "scenes":
        return "across layers"
    if (parts[0] == "scenes" and len(parts) > 2 and parts[1] in SCENES and head[0] == "scenes"
            and len(head) > 2 and head[1] != parts[1]):
        return "across layers"
    if parts[0] in FOLDER_ORDER and head[0] == parts[0] and len(parts) > 2 and len(head) > 2:
        return folder_fault(parts[0], parts[1], head[1])
    return None


def layer_faults(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(src).parts
        if parts[0] in FOLDER_ORDER and len(parts) > 2 and parts[1] not in RANKS[parts[0]]:
            yield path, "", f"{parts[0]}/{parts[1]} has no row in the folder order"
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            fault = include_fault(parts, target)
            if fault:
                yield path, target, fault


def main() -> int:
    args = sys.argv[1:]
    every_file = "--every-file-faults" in args
    src = pathlib.Path([a for a in args if not a.startswith("--")][0])
    faults = list(layer_faults(src))
    for path, target, fault in faults:
        print(f"{path}: includes {target}: {fault}" if target else f"{path}: {fault}")
    if not every_file:
        return 1 if faults else 0
    caught = {path for path, _, _ in faults}
    missed = [p for p in sorted(src.rglob("*")) if p.suffix in (".h", ".cpp") and p not in caught]
    for path in missed:
        print(f"{path}: a wrong include that was not caught")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
