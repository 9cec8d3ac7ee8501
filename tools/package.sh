#!/usr/bin/env bash
# Builds the Debian package of the game: a Release build in build/package/ installed under /usr by
# CPack's DEB generator, the program in /usr/games as Debian's policy has it for games (a plain
# `cmake --install` puts it in bin/). Prints the .deb's path as its last line.
# Usage: tools/package.sh [--check]
#   --check  also validates what is shipped (desktop-file-validate, appstreamcli, dpkg-deb, lintian:
#            an error fails), unpacks the package into a scratch root (dpkg -x) and runs the installed
#            program from there headless for 600 frames, then with a window under Xvfb for a screenshot
#            (build/package/installed-window.png) and the window's icon (xprop _NET_WM_ICON).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: tools/package.sh [--check]" >&2; exit 2 ;;
esac

bash tools/deps.sh
out=build/package
jobs="${PLATEFUL_JOBS:-$(nproc)}"
echo "plateful: building the package (Release, $out, $jobs jobs)"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLATEFUL_TESTS=OFF -DPLATEFUL_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$out" -j "$jobs" --target plateful plateful_docs
rm -f "$out"/plateful_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
deb="$(ls "$out"/plateful_*.deb)"
echo "plateful: $deb, $(du -k "$deb" | cut -f1) KiB"

if [ "$check" -eq 1 ]; then
  bash tools/deps.sh desktop-file-utils appstream lintian xvfb xauth x11-utils
  app_id="$(sed -n 's/^PLATEFUL_APP_ID:STRING=//p' "$out/CMakeCache.txt")"
  desktop-file-validate "$out/packaging/$app_id.desktop"
  appstreamcli validate --no-net --explain "$out/packaging/$app_id.metainfo.xml"
  dpkg-deb --info "$deb"
  dpkg-deb --contents "$deb" > "$out/contents.txt"
  for path in ./usr/games/plateful ./usr/share/plateful/refdata/ ./usr/share/plateful/Sound/ \
              ./usr/share/plateful/Icon/plateful.png "./usr/share/applications/$app_id.desktop" \
              "./usr/share/metainfo/$app_id.metainfo.xml" "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
              "./usr/share/icons/hicolor/512x512/apps/$app_id.png" "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    grep -q " $path" "$out/contents.txt" || { echo "plateful: the package lacks $path" >&2; exit 1; }
  done
  # Errors fail the check; warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb"

  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  dpkg -x "$deb" "$root"
  data="$root/data"
  "$root/usr/games/plateful" --version
  "$root/usr/games/plateful" --headless --frames 600 --data-dir "$data" --log-level info \
    2>&1 | tee "$out/installed-run.log" | grep -E "assets from|frames run"
  grep -q "assets from installed: $root/usr/share/plateful" "$out/installed-run.log" ||
    { echo "plateful: the installed program did not take its installed assets" >&2; exit 1; }

  # A window of the installed program under Xvfb: its picture, and the icon the window manager sees.
  shot="$PWD/$out/installed-window.png"
  rm -f "$shot" "$out/installed-icon.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
    "$1/usr/games/plateful" --frames 240 --data-dir "$2" --consent obtained --screenshot "$3" &
    game=$!
    # The window appears first; its icon is set once the GL context is made.
    for _ in $(seq 100); do
      id="$(xwininfo -root -tree 2>/dev/null | awk "/\"Plateful\"/ {print \$1; exit}")"
      if [ -n "$id" ] && xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "Icon ("; then
        break
      fi
      sleep 0.1
    done
    xprop -id "$id" WM_CLASS _NET_WM_ICON > "$4" || true
    wait $game' _ "$root" "$data" "$shot" "$out/installed-icon.txt"
  head -c 300 "$out/installed-icon.txt"; echo
  grep -q 'WM_CLASS(STRING) = "plateful"' "$out/installed-icon.txt" ||
    { echo "plateful: the window's class is not plateful" >&2; exit 1; }
  grep -q "_NET_WM_ICON(CARDINAL) = 	Icon (128 x 128)" "$out/installed-icon.txt" ||
    grep -q "_NET_WM_ICON(CARDINAL) = 128, 128" "$out/installed-icon.txt" ||
    { echo "plateful: the window shows no 128 px icon" >&2; exit 1; }
  [ -s "$shot" ] || { echo "plateful: the installed window wrote no screenshot" >&2; exit 1; }
  echo "plateful: the package checks out ($shot)"
fi
echo "$deb"
