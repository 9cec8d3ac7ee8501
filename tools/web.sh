#!/usr/bin/env bash
# Builds the browser version into build/web/site/: the page (index.html), the program under
# content-hashed names (plateful.<hash>.js, .wasm, .data), the web app manifest, icons, the service
# worker (sw.js), and a .gz and a .br copy beside each file.
# Usage: tools/web.sh            build
#        tools/web.sh --serve    build, then serve the site on localhost with the compressed copies and
#                                cache headers (tools/web/serve.py; PLATEFUL_PORT, else a free port)
#        tools/web.sh --test     build, then run the page test in headless Chromium
# Installs what it needs when missing: Debian's emscripten, chromium, nodejs, npm, fonttools, tcl and sox,
# and playwright-core from npm into build/web-deps/node/. Everything it makes stays under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

mode="${1:-build}"
case "$mode" in
  build|--serve|--test) ;;
  *) echo "usage: tools/web.sh [--serve|--test]" >&2; exit 2 ;;
esac

# The browser build's packages on top of the desktop's (the native build draws the emoji atlas). nodejs
# and npm are left out when node and npm are already there from another packaging.
web_packages=(emscripten chromium python3-fonttools tcl dpkg-dev xz-utils sox brotli librsvg2-bin)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  web_packages+=(nodejs npm)
fi
bash tools/deps.sh "${web_packages[@]}"

deps="$root/build/web-deps"
mkdir -p "$deps"
jobs="${PLATEFUL_JOBS:-4}"

# SQLite's amalgamation from Debian's source package, made once. Source lists of our own, so the
# machine's apt set-up is left as it is.
if [ ! -f "$deps/sqlite/sqlite3.c" ]; then
  echo "plateful: making the SQLite amalgamation from Debian's sqlite3 source package"
  apt_dir="$deps/apt"
  rm -rf "$apt_dir" && mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/source"
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat > "$apt_dir/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
               -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=root")
  apt-get "${apt_options[@]}" update -qq
  (cd "$apt_dir/source" && apt-get "${apt_options[@]}" source --download-only -qq sqlite3)
  tarball="$(ls "$apt_dir"/source/sqlite3_*.orig.tar.xz | grep -v -- '-www' | head -1)"
  rm -rf "$apt_dir/tree" && mkdir -p "$apt_dir/tree"
  tar -xf "$tarball" -C "$apt_dir/tree" --strip-components=1
  mkdir -p "$apt_dir/tree/bld"
  (cd "$apt_dir/tree/bld" && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  mkdir -p "$deps/sqlite"
  cp "$apt_dir/tree/bld/sqlite3.c" "$apt_dir/tree/bld/sqlite3.h" "$deps/sqlite/"
  rm -rf "$apt_dir/tree"
fi

# Fonts: the emoji atlas drawn by the desktop build's font code, DejaVu cut down to the characters the
# game's texts use plus Latin, Greek and Cyrillic for players' names, and the desktop's stand-ins for
# the scripts DejaVu lacks (Noto Sans CJK, face 0 of its collection, and Loma) cut down to the texts'
# characters alone.
stage="$deps/stage/fonts"
echo "plateful: drawing the emoji atlas (native build of plateful-webglyphs)"
cmake --preset default >/dev/null
cmake --build --preset default --target plateful-webglyphs -j "$jobs"
glyphs="$deps/glyphs"
build/default/plateful-webglyphs --out "$glyphs" assets src
mkdir -p "$stage"
for file in emoji.png emoji.json; do
  cmp -s "$glyphs/$file" "$stage/$file" || cp "$glyphs/$file" "$stage/$file"
done
unicodes="U+0020-007E,U+00A0-017F,U+0370-03FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+FFFD"
for face in DejaVuSans DejaVuSans-Bold; do
  if [ ! -f "$stage/$face.ttf" ] || [ "$glyphs/glyphs.txt" -nt "$stage/$face.ttf" ]; then
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$face.ttf" \
      --text-file="$glyphs/glyphs.txt" --unicodes="$unicodes" --layout-features='kern,liga' \
      --no-hinting --desubroutinize --output-file="$stage/$face.ttf.new"
    mv "$stage/$face.ttf.new" "$stage/$face.ttf"
  fi
done
# Text runs horizontally and glyphs are placed one by one: vertical metrics and layout rules go.
subset_stand_in() {  # source file, output name in the stage
  if [ ! -f "$stage/$2" ] || [ "$glyphs/glyphs.txt" -nt "$stage/$2" ]; then
    /usr/bin/python3 -m fontTools.subset "$1" --font-number=0 --text-file="$glyphs/glyphs.txt" \
      --layout-features='' --no-hinting --desubroutinize --drop-tables+=FFTM,VORG,vhea,vmtx,DSIG \
      --output-file="$stage/$2.new"
    mv "$stage/$2.new" "$stage/$2"
  fi
}
for weight in Regular Bold; do
  subset_stand_in "/usr/share/fonts/opentype/noto/NotoSansCJK-$weight.ttc" "NotoSansCJK-$weight.otf"
done
subset_stand_in /usr/share/fonts/truetype/tlwg/Loma.ttf Loma.ttf
subset_stand_in /usr/share/fonts/truetype/tlwg/Loma-Bold.ttf Loma-Bold.ttf

echo "plateful: building the browser version (preset web, build/web)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
site="$root/build/web/site"
plain=0; gz=0; br=0
for file in $(cd "$site" && find . -type f ! -name '*.gz' ! -name '*.br' | sort); do
  size="$(stat -c %s "$site/$file")"
  plain=$((plain + size))
  gz=$((gz + $( [ -f "$site/$file.gz" ] && stat -c %s "$site/$file.gz" || echo "$size")))
  br=$((br + $( [ -f "$site/$file.br" ] && stat -c %s "$site/$file.br" || echo "$size")))
done
echo "plateful: site ready in build/web/site: $plain bytes to download plain, $gz gzipped, $br with brotli"

if [ "$mode" = "--serve" ]; then
  exec python3 tools/web/serve.py "$site" --port "${PLATEFUL_PORT:-0}"
fi

if [ "$mode" = "--test" ]; then
  node_dir="$deps/node"
  if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
    mkdir -p "$node_dir"
    (cd "$node_dir" && npm install --no-audit --no-fund --silent playwright-core@1 pngjs@7)
  fi
  echo "plateful: the native main screen to compare with"
  cmake --build --preset default --target plateful -j "$jobs"
  reference="$root/build/web/test"
  rm -rf "$reference" && mkdir -p "$reference"
  # One seed for the desktop's pictures and the pages compared with them, so both deal the same scene.
  seed=1
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/default/plateful --size 540x960 --frames 90 --consent obtained \
    --seed "$seed" --data-dir "$reference/native-data" --screenshot "$reference/native-main.png" >/dev/null
  # The same first start in the languages whose texts need the stand-in fonts.
  mkdir -p "$reference/languages"
  for locale in zh-CN ja-JP ko-KR th-TH; do
    env -u LC_ALL -u LC_MESSAGES LANG="${locale/-/_}.UTF-8" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      build/default/plateful --size 540x960 --frames 90 --consent obtained --seed "$seed" \
      --data-dir "$reference/native-data-$locale" \
      --screenshot "$reference/languages/native-main-$locale.png" >/dev/null
  done
  PLATEFUL_NODE_MODULES="$node_dir/node_modules" node tests/web/page_test.mjs --site "$site" --reference "$reference/native-main.png" \
    --seed "$seed" --out "$reference" --play --languages "$reference/languages"
fi
