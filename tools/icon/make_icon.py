#!/usr/bin/env python3
"""Draws Plateful's application icon: a white plate seen from above on the warm backdrop, with an apple,
a banana and grapes on it (small sizes: the plate and the apple alone, drawn larger). The colours are the
game's palette (ART.md). Writes SVG and rasterises it with rsvg-convert (librsvg2-bin).

Usage: make_icon.py [--hicolor DIR] [--game DIR] [--web DIR] [--id APP_ID]
  --hicolor DIR  DIR/<N>x<N>/apps/<id>.png for N in 16..512 and DIR/scalable/apps/<id>.svg
  --game DIR     DIR/Icon/plateful.png (128 px), the picture the window shows (SDL_SetWindowIcon)
  --web DIR      icon-192.png, icon-512.png, icon-maskable-192.png, icon-maskable-512.png,
                 favicon.svg, favicon-32.png and apple-touch-icon.png (180 px, no transparency)
Deterministic: the same script writes the same files.
"""

import argparse
import os
import shutil
import subprocess
import sys

HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
# At these sizes and below three fruits turn into a smudge: the plate carries one apple.
SMALL_MAX = 32

BACKDROP_TOP = "#FFF1E0"
BACKDROP_BOTTOM = "#F9D9C2"
PLATE_FACE = "#FFFFFF"
PLATE_RIM = "#EFE6DC"
APPLE = "#E8504A"
APPLE_SHADE = "#C23B36"
LEAF = "#7CC46F"
STEM = "#7A4A2A"
BANANA = "#F2C14E"
BANANA_SHADE = "#D9A033"
GRAPE = "#8E5CC2"
GRAPE_LIGHT = "#A97AD8"


def defs():
    return f"""<defs>
  <linearGradient id="backdrop" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{BACKDROP_TOP}"/><stop offset="1" stop-color="{BACKDROP_BOTTOM}"/>
  </linearGradient>
  <radialGradient id="face" cx="0.45" cy="0.4" r="0.7">
    <stop offset="0" stop-color="{PLATE_FACE}"/><stop offset="1" stop-color="#F7F2EC"/>
  </radialGradient>
  <radialGradient id="shadow" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.7" stop-color="#000000" stop-opacity="0.18"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0"/>
  </radialGradient>
</defs>"""


def apple(cx, cy, r):
    """An apple of radius r centred on (cx, cy): two lobes, a stem and a leaf, a soft highlight."""
    lobe = r * 0.62
    return f"""<g>
  <ellipse cx="{cx:.1f}" cy="{cy + r * 0.9:.1f}" rx="{r * 0.85:.1f}" ry="{r * 0.25:.1f}" fill="#000" fill-opacity="0.12"/>
  <circle cx="{cx - r * 0.36:.1f}" cy="{cy + r * 0.05:.1f}" r="{lobe:.1f}" fill="{APPLE}"/>
  <circle cx="{cx + r * 0.36:.1f}" cy="{cy + r * 0.05:.1f}" r="{lobe:.1f}" fill="{APPLE}"/>
  <ellipse cx="{cx:.1f}" cy="{cy + r * 0.25:.1f}" rx="{r * 0.8:.1f}" ry="{r * 0.62:.1f}" fill="{APPLE}"/>
  <path d="M {cx - r * 0.75:.1f} {cy + r * 0.35:.1f} Q {cx:.1f} {cy + r * 1.05:.1f} {cx + r * 0.75:.1f} {cy + r * 0.35:.1f}
           Q {cx:.1f} {cy + r * 0.8:.1f} {cx - r * 0.75:.1f} {cy + r * 0.35:.1f} z" fill="{APPLE_SHADE}" fill-opacity="0.5"/>
  <ellipse cx="{cx - r * 0.42:.1f}" cy="{cy - r * 0.12:.1f}" rx="{r * 0.16:.1f}" ry="{r * 0.24:.1f}" fill="#FFFFFF" fill-opacity="0.55"/>
  <path d="M {cx:.1f} {cy - r * 0.45:.1f} q {r * 0.05:.1f} {-r * 0.3:.1f} {r * 0.2:.1f} {-r * 0.45:.1f}"
        stroke="{STEM}" stroke-width="{max(r * 0.12, 1.0):.1f}" stroke-linecap="round" fill="none"/>
  <path d="M {cx + r * 0.12:.1f} {cy - r * 0.62:.1f} q {r * 0.35:.1f} {-r * 0.35:.1f} {r * 0.65:.1f} {-r * 0.12:.1f}
           q {-r * 0.3:.1f} {r * 0.35:.1f} {-r * 0.65:.1f} {r * 0.12:.1f} z" fill="{LEAF}"/>
</g>"""


def banana(cx, cy, r):
    """A banana curving around (cx, cy), about 2r long."""
    return f"""<g transform="translate({cx:.1f} {cy:.1f}) rotate(-20)">
  <ellipse cx="0" cy="{r * 0.42:.1f}" rx="{r * 0.8:.1f}" ry="{r * 0.16:.1f}" fill="#000" fill-opacity="0.12"/>
  <path d="M {-r:.1f} {-r * 0.25:.1f} Q 0 {r * 0.75:.1f} {r:.1f} {-r * 0.25:.1f}
           Q 0 {-r * 0.1:.1f} {-r:.1f} {-r * 0.25:.1f} z" fill="{BANANA}"/>
  <path d="M {-r * 0.9:.1f} {-r * 0.1:.1f} Q 0 {r * 0.62:.1f} {r * 0.9:.1f} {-r * 0.1:.1f}
           Q 0 {r * 0.4:.1f} {-r * 0.9:.1f} {-r * 0.1:.1f} z" fill="{BANANA_SHADE}" fill-opacity="0.6"/>
  <circle cx="{-r:.1f}" cy="{-r * 0.25:.1f}" r="{r * 0.08:.1f}" fill="{STEM}"/>
  <circle cx="{r:.1f}" cy="{-r * 0.25:.1f}" r="{r * 0.07:.1f}" fill="{STEM}"/>
</g>"""


def grapes(cx, cy, r):
    """A bunch of grapes (radius r overall) hanging from a stem above (cx, cy)."""
    berry = r * 0.3
    rows = [(-0.55, [-0.5, 0.0, 0.5]), (-0.05, [-0.27, 0.27]), (0.42, [0.0])]
    berries = []
    for row_y, xs in rows:
        for x in xs:
            bx, by = cx + x * r * 1.15, cy + row_y * r
            berries.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="{berry:.1f}" fill="{GRAPE}"/>')
            berries.append(f'<circle cx="{bx - berry * 0.3:.1f}" cy="{by - berry * 0.3:.1f}" '
                           f'r="{berry * 0.32:.1f}" fill="{GRAPE_LIGHT}"/>')
    return f"""<g>
  <ellipse cx="{cx:.1f}" cy="{cy + r * 0.8:.1f}" rx="{r * 0.6:.1f}" ry="{r * 0.18:.1f}" fill="#000" fill-opacity="0.12"/>
  <path d="M {cx:.1f} {cy - r * 0.8:.1f} q {r * 0.1:.1f} {-r * 0.3:.1f} {r * 0.35:.1f} {-r * 0.4:.1f}"
        stroke="{STEM}" stroke-width="{r * 0.1:.1f}" stroke-linecap="round" fill="none"/>
  <path d="M {cx:.1f} {cy - r * 0.85:.1f} q {-r * 0.45:.1f} {-r * 0.3:.1f} {-r * 0.7:.1f} {r * 0.05:.1f}
           q {r * 0.4:.1f} {r * 0.2:.1f} {r * 0.7:.1f} {-r * 0.05:.1f} z" fill="{LEAF}"/>
  {''.join(berries)}
</g>"""


def plate(cx, cy, r):
    return f"""<ellipse cx="{cx:.1f}" cy="{cy + r * 0.08:.1f}" rx="{r * 1.1:.1f}" ry="{r * 1.1:.1f}" fill="url(#shadow)"/>
<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{PLATE_RIM}"/>
<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.97:.1f}" fill="{PLATE_FACE}"/>
<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.74:.1f}" fill="url(#face)" stroke="{PLATE_RIM}" stroke-width="{r * 0.03:.1f}"/>"""


def svg(small=False, maskable=False):
    """The icon on a 512 unit square. Maskable icons fill the square and keep the picture inside the
    central circle of 80 % that every mask shape leaves visible."""
    if maskable:
        background = '<rect width="512" height="512" fill="url(#backdrop)"/>'
        scale = 0.78
    else:
        background = '<rect x="16" y="16" width="480" height="480" rx="104" fill="url(#backdrop)"/>'
        scale = 1.0
    parts = [background, f'<g transform="translate(256 256) scale({scale}) translate(-256 -256)">']
    if small:
        parts.append(plate(256, 262, 222))
        parts.append(apple(256, 262, 125))
    else:
        parts.append(plate(256, 262, 212))
        parts.append(grapes(330, 215, 92))
        parts.append(banana(250, 345, 105))
        parts.append(apple(180, 225, 78))
    parts.append("</g>")
    body = "\n".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
            f'{defs()}\n{body}\n</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def rasterise(svg_path, png_path, size, background=None):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    command = [RSVG, "-w", str(size), "-h", str(size), "-o", png_path]
    if background:
        command[1:1] = ["-b", background]
    subprocess.run(command + [svg_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hicolor")
    parser.add_argument("--game")
    parser.add_argument("--web")
    parser.add_argument("--id", default="plateful")
    parser.add_argument("--work", help="folder for the intermediate SVGs (default: beside the outputs)")
    args = parser.parse_args()
    first = args.hicolor or args.game or args.web
    if first is None:
        parser.error("name at least one of --hicolor, --game, --web")
    work = args.work or os.path.join(first, ".icon-src")
    full_svg, small_svg, mask_svg = (os.path.join(work, name)
                                     for name in ("icon.svg", "icon-small.svg", "icon-maskable.svg"))
    write(full_svg, svg())
    write(small_svg, svg(small=True))
    write(mask_svg, svg(maskable=True))

    if args.hicolor:
        for size in HICOLOR_SIZES:
            source = small_svg if size <= SMALL_MAX else full_svg
            rasterise(source, os.path.join(args.hicolor, f"{size}x{size}", "apps", f"{args.id}.png"), size)
        scalable = os.path.join(args.hicolor, "scalable", "apps", f"{args.id}.svg")
        os.makedirs(os.path.dirname(scalable), exist_ok=True)
        shutil.copyfile(full_svg, scalable)
    if args.game:
        rasterise(full_svg, os.path.join(args.game, "Icon", "plateful.png"), 128)
    if args.web:
        for size in (192, 512):
            rasterise(full_svg, os.path.join(args.web, f"icon-{size}.png"), size)
            rasterise(mask_svg, os.path.join(args.web, f"icon-maskable-{size}.png"), size)
        rasterise(small_svg, os.path.join(args.web, "favicon-32.png"), 32)
        shutil.copyfile(small_svg, os.path.join(args.web, "favicon.svg"))
        rasterise(mask_svg, os.path.join(args.web, "apple-touch-icon.png"), 180, background=BACKDROP_TOP)
    return 0


RSVG = shutil.which("rsvg-convert")
if __name__ == "__main__":
    if RSVG is None:
        sys.exit("make_icon.py: rsvg-convert is missing (Debian package librsvg2-bin)")
    sys.exit(main())
