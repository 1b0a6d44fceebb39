#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first, are the folders of src/ in LAYERS; src/main.cpp belongs to the
start-up. Every #include "..." (and <...> that names a file of src/) is resolved the way the
compiler does it, relative forms such as "../level/nivel.hpp" included, and its layer is
the first folder of the resolved path under src/. A file may include its own layer and any
layer below it; an include of a higher layer, of a folder that is in no layer, or one that
climbs out of src/ is reported with its file and line, and the exit status is 1.

  check-layers.py [SRC_DIR] [--stamp FILE]   (SRC_DIR defaults to the src/ beside this script)
"""
import argparse
import os
import re
import sys

LAYERS = ["engine", "shell", "online", "hud", "level", "player", "hazards", "panels", "book", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCE_EXT = (".cpp", ".hpp", ".h", ".cc", ".hh", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(src, path):
    """The layer of a path inside src (None if it is outside src or in no layer folder)."""
    rel = os.path.relpath(path, src)
    if rel.startswith(".."):
        return None, rel
    parts = rel.split(os.sep)
    if len(parts) == 1:
        return ("app" if parts[0] == "main.cpp" else None), rel
    return (parts[0] if parts[0] in RANK else None), rel


def resolve(src, including_dir, form, name):
    """Where the compiler finds the header: beside the file first for "...", then in src/.
    Returns None for a header that is not part of src/ (system and library headers)."""
    candidates = []
    if form == '"':
        candidates.append(os.path.normpath(os.path.join(including_dir, name)))
    candidates.append(os.path.normpath(os.path.join(src, name)))
    for c in candidates:
        if os.path.isfile(c):
            return c
    return None


def check(src):
    src = os.path.abspath(src)
    faults = []
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(SOURCE_EXT):
                continue
            path = os.path.join(root, f)
            own, rel = layer_of(src, path)
            if own is None:
                faults.append(f"{rel}: the folder is in no layer (layers: {' -> '.join(LAYERS)})")
                continue
            with open(path, encoding="utf-8", errors="replace") as fh:
                for n, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    form, name = m.group(1), m.group(2)
                    target = resolve(src, root, form, name)
                    if target is None:
                        continue
                    theirs, trel = layer_of(src, target)
                    if trel.startswith(".."):
                        faults.append(f"{rel}:{n}: includes \"{name}\", which is outside src/")
                    elif theirs is None:
                        faults.append(f"{rel}:{n}: includes \"{name}\", which is in no layer")
                    elif RANK[theirs] > RANK[own]:
                        faults.append(f"{rel}:{n}: includes \"{name}\" of layer {theirs}, above {own}")
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    ap.add_argument("--stamp", help="file to touch when the check passes (for the build)")
    a = ap.parse_args()
    faults = check(a.src)
    if faults:
        print("Includes against the layer order (" + " -> ".join(LAYERS) + "):", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    if a.stamp:
        with open(a.stamp, "w") as fh:
            fh.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
