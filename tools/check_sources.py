#!/usr/bin/env python3
"""Checks that the build's explicit source lists and src/ agree: every .cpp file under src/ is named in
one of the CMake files that list sources, and every .cpp file they name exists. Prints each file that
is missing from the lists or listed but absent and exits 1; prints one summary line and exits 0.

Usage: tools/check_sources.py [ROOT]   (default: the folder above this script's)
"""
import os
import re
import sys

# The files that list sources, and the folder their names are relative to.
LISTS = {
    "src/platform/CMakeLists.txt": "src/platform",
    "src/CMakeLists.txt": "src",
    "CMakeLists.txt": "",
    "cmake/Web.cmake": "",
}
SOURCE = re.compile(r"[\w./-]+\.cpp\b")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    listed = {}
    for list_file, base in LISTS.items():
        with open(os.path.join(root, list_file), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                for name in SOURCE.findall(line.split("#", 1)[0]):
                    listed[os.path.normpath(os.path.join(base, name))] = f"{list_file}:{number}"
    present = set()
    for folder, dirs, files in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in files:
            if name.endswith(".cpp"):
                present.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    problems = [f"{path}: not in any source list ({', '.join(LISTS)})"
                for path in sorted(present - set(listed)) if path.startswith("src/")]
    problems += [f"{where}: lists {path}, which does not exist"
                 for path, where in sorted(listed.items()) if path.startswith("src/") and path not in present]
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"sources: the {len(present)} source files of src/ are each in a source list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
