#!/usr/bin/env python3
"""Makes the browser version's static site from the program emscripten built.

  finish_site.py --program DIR --page DIR --site DIR --icons make_icon.py --version X.Y.Z

- plateful.js, plateful.wasm and plateful.data are copied under content-hashed names
  (plateful.<hash>.wasm, ...), so a browser or a cache never pairs one version's program with another's
  data; the page (index.html) names them, and is itself the only file a host must serve uncached;
- the icons (make_icon.py --web), the favicon and the web app manifest (manifest.webmanifest);
- the service worker (sw.js) with the site's version (a hash over every file) and the list of files it
  keeps for offline play;
- a .gz and a .br copy beside each file that compresses, for a server that sends them with
  Content-Encoding.
Prints the site's size in bytes, as sent plain, gzipped and with brotli.
"""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PROGRAM_FILES = ("plateful.js", "plateful.wasm", "plateful.data")
THEME = "#FFF1E0"


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def manifest():
    icons = [{"src": f"icons/icon-{n}.png", "sizes": f"{n}x{n}", "type": "image/png", "purpose": "any"}
             for n in (192, 512)]
    icons += [{"src": f"icons/icon-maskable-{n}.png", "sizes": f"{n}x{n}", "type": "image/png",
               "purpose": "maskable"} for n in (192, 512)]
    return {
        "id": "./",
        "name": "Plateful",
        "short_name": "Plateful",
        "description": "Sort fruits between plates: four alike are boxed and pay coins.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": THEME,
        "categories": ["games", "entertainment"],
        "icons": icons,
    }


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as out:
        out.write(gzip.compress(data, compresslevel=9, mtime=0))
    brotli = shutil.which("brotli")
    if brotli is None:
        sys.exit("finish_site.py: brotli is missing (Debian package brotli)")
    subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)
    sizes = [len(data)]
    for suffix in (".gz", ".br"):
        # A copy that saves nothing (a PNG is compressed already) is left out: the file is sent as it is.
        if os.path.getsize(path + suffix) >= len(data) * 0.97:
            os.remove(path + suffix)
            sizes.append(len(data))
        else:
            sizes.append(os.path.getsize(path + suffix))
    return tuple(sizes)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True, help="folder with index.html and sw.js")
    parser.add_argument("--site", required=True)
    parser.add_argument("--icons", required=True, help="the icon script (tools/icon/make_icon.py)")
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    site = args.site
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)

    hashed = {}
    for name in PROGRAM_FILES:
        stem, ext = os.path.splitext(name)
        source = os.path.join(args.program, name)
        target = f"{stem}.{digest(source)[:12]}{ext}"
        shutil.copyfile(source, os.path.join(site, target))
        hashed[name] = target

    subprocess.run([sys.executable, args.icons, "--web", os.path.join(site, "icons"),
                    "--work", os.path.join(args.program, "icon-src")], check=True)
    for favicon in ("favicon.svg", "favicon-32.png", "apple-touch-icon.png"):
        os.replace(os.path.join(site, "icons", favicon), os.path.join(site, favicon))
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as out:
        json.dump(manifest(), out, indent=2)
        out.write("\n")

    # The page names the hashed files; its own version is written in it so the service worker can tell
    # that the page it keeps belongs to the files it keeps.
    files = sorted(os.path.relpath(os.path.join(folder, f), site).replace(os.sep, "/")
                   for folder, _, names in os.walk(site) for f in names)
    with open(os.path.join(args.page, "index.html"), encoding="utf-8") as f:
        page = f.read()
    version_hash = hashlib.sha256()
    for name in files:
        version_hash.update(name.encode() + b"\0" + digest(os.path.join(site, name)).encode())
    version_hash.update(page.encode())
    version = f"{args.version}-{version_hash.hexdigest()[:12]}"
    for marker in ("/*PLATEFUL_FILES*/{}", "PLATEFUL_VERSION"):
        if marker not in page:
            sys.exit(f"finish_site.py: index.html lacks the marker {marker}")
    page = page.replace("/*PLATEFUL_FILES*/{}", json.dumps(hashed)).replace("PLATEFUL_VERSION", version)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)
    files.append("index.html")

    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    for marker in ("'PLATEFUL_VERSION'", "/*PLATEFUL_PRECACHE*/[]"):
        if marker not in worker:
            sys.exit(f"finish_site.py: sw.js lacks the marker {marker}")
    precache = ["./"] + sorted(files)
    worker = worker.replace("'PLATEFUL_VERSION'", json.dumps(version)).replace(
        "/*PLATEFUL_PRECACHE*/[]", json.dumps(precache))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as out:
        out.write(worker)
    files.append("sw.js")

    totals = [0, 0, 0]
    for name in files:
        for i, size in enumerate(compress(os.path.join(site, name))):
            totals[i] += size
    print(f"plateful: site {version} in {site}: {len(files)} files, {totals[0]} bytes plain, "
          f"{totals[1]} gzipped, {totals[2]} with brotli")
    return 0


if __name__ == "__main__":
    sys.exit(main())
