#!/usr/bin/env python3
"""Checks the one-way layering of src/: every #include "..." of a game folder must name a folder that
the table below allows, and SDL or GL headers appear only in the three platform folders that own them.
Prints each offending file and line and exits 1; prints one summary line and exits 0 when all is well.

Usage: tools/check_layers.py [SRC_DIR]   (default: src/ beside this script's folder)

docs/architecture.md shows the same table; change both together.
"""
import os
import re
import sys

# Which folders each folder of src/ may include, besides itself. A folder is the first path component
# under src/ (ui/main belongs to ui, SDKBundle/Internal to SDKBundle). Lower layers first.
ALLOWED = {
    "platform": [],
    "persistence": ["platform"],
    # frame and tables lean on each other (see docs/architecture.md): the table managers are singletons
    # of the frame's base and load through its asset loader; the frame's text helpers read the unit and
    # language tables.
    "tables": ["platform", "frame"],
    "frame": ["platform", "persistence", "tables"],
    "SDKBundle": ["platform", "persistence", "tables", "frame"],
    "meta": ["platform", "persistence", "tables", "frame"],
    "puzzle": ["platform", "persistence", "tables", "frame", "SDKBundle"],
    "economy": ["platform", "persistence", "tables", "frame", "SDKBundle", "puzzle"],
    "scene": ["platform", "persistence", "tables", "frame", "SDKBundle", "puzzle", "economy"],
    "ui": ["platform", "persistence", "tables", "frame", "SDKBundle", "puzzle", "economy", "scene"],
    "tutorial": ["platform", "persistence", "tables", "frame", "SDKBundle", "puzzle", "economy", "scene",
                 "ui"],
    "rating": ["platform", "persistence", "tables", "frame", "SDKBundle", "puzzle", "economy", "scene",
               "ui"],
    "game": ["platform", "persistence", "tables", "frame", "SDKBundle", "meta", "puzzle", "economy",
             "scene", "ui", "tutorial", "rating"],
    "autoplay": ["platform", "persistence", "tables", "frame", "SDKBundle", "meta", "puzzle", "economy",
                 "scene", "ui", "tutorial", "rating"],
    "app": ["platform", "persistence", "tables", "frame", "SDKBundle", "meta", "puzzle", "economy",
            "scene", "ui", "tutorial", "rating", "game", "autoplay"],
}

# System headers of the window, audio and GL libraries, and the only folders that may include them.
SYSTEM_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|epoxy/|GL/|GLES\d?/|EGL/|emscripten)")
SYSTEM_OWNERS = ("platform/backend/", "platform/render/", "platform/audio/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(relative_path):
    return relative_path.split("/", 1)[0]


def check(src):
    problems = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp", ".h", ".inl")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            own = folder_of(relative)
            if own not in ALLOWED:
                problems.append(f"{relative}: folder '{own}' is not in the layer table of "
                                "tools/check_layers.py")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quote, header = match.groups()
                    if quote == "<":
                        if SYSTEM_HEADER.match(header) and not relative.startswith(SYSTEM_OWNERS):
                            problems.append(f"{relative}:{number}: <{header}> outside "
                                            "platform/backend, platform/render and platform/audio")
                        continue
                    if not os.path.exists(os.path.join(src, header)):
                        continue  # a header of the same folder named without its path, or generated
                    target = folder_of(header)
                    if target != own and target not in ALLOWED[own]:
                        problems.append(f'{relative}:{number}: "{header}": {own}/ may not include '
                                        f"{target}/ (allowed: {', '.join(ALLOWED[own]) or 'none'})")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    problems = check(os.path.normpath(src))
    for problem in problems:
        print(f"layers: {problem}", file=sys.stderr)
    if problems:
        print(f"layers: {len(problems)} include(s) against the layer table", file=sys.stderr)
        return 1
    print("layers: every include follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
