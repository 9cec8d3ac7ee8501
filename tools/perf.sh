#!/usr/bin/env bash
# Performance runs of the whole game from a chosen level, each from a fresh data folder.
#
#   tools/perf.sh frames BUILD LEVEL RUNS [plateful options...]
#       RUNS window runs with the bot playing (under Xvfb unless SDL_VIDEODRIVER is set), each printing
#       its --frame-stats line, then the median fps. E.g. tools/perf.sh frames build/release 160 5
#       --frames 900 --fps-cap 0; LP_NUM_THREADS=2 limits Mesa's software rasteriser to two threads.
#       The summary also gives the median of the runs' p95 frame intervals (the 60 cap's evenness).
#   tools/perf.sh memory BUILD LEVEL RUNS [plateful options...]
#       RUNS window runs of 900 frames with the bot playing; prints each run's largest resident size
#       (/usr/bin/time -f %M) and the median, in MB. E.g. tools/perf.sh memory build/release 160 5.
#   tools/perf.sh download SITE
#       The browser build's download: each file of SITE (build/web/site) as a static host sends it with
#       brotli (quality 11) and gzip (-9), and the totals.
#   tools/perf.sh page SITE CORES [page test options...]
#       The page test's frame rates (--fps) on a phone-sized page (390x844 CSS pixels at 3 device pixels
#       each) in headless Chromium pinned to the first CORES cores, e.g. tools/perf.sh page
#       build/web/site 4 (PLATEFUL_VIEWPORT=540x960@1 for another size); also prints the page's ready
#       time and the end of the game's first frame after the tap.
#   tools/perf.sh selfplay BUILD LEVEL MINUTES [plateful options...]
#       One headless bot run of MINUTES simulated minutes; prints the wall time it took and the level
#       results. Pin it with taskset, e.g. taskset -c 0,1 tools/perf.sh selfplay build/release 160 15.
set -euo pipefail

usage="usage: tools/perf.sh frames|memory|selfplay BUILD LEVEL RUNS|MINUTES [options] | download SITE | page SITE CORES"
mode=${1:?$usage}
root="$(cd "$(dirname "$0")/.." && pwd)"

median() {  # of the numbers on standard input
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

case "$mode" in
  download)
    site=${2:?site folder, e.g. build/web/site}
    brotli_total=0
    gzip_total=0
    for file in index.html plateful.js plateful.wasm plateful.data; do
        [ -f "$site/$file" ] || { echo "perf: no $site/$file" >&2; exit 1; }
        b=$(brotli -c -q 11 "$site/$file" | wc -c)
        g=$(gzip -9 -c "$site/$file" | wc -c)
        printf '%-14s %9d bytes, brotli %9d, gzip %9d\n' "$file" "$(wc -c < "$site/$file")" "$b" "$g"
        brotli_total=$((brotli_total + b))
        gzip_total=$((gzip_total + g))
    done
    echo "download in all: brotli $brotli_total bytes, gzip $gzip_total bytes"
    exit 0
    ;;
  page)
    site=${2:?site folder, e.g. build/web/site}
    cores=${3:?cores to pin Chromium to}
    shift 3
    modules="$root/build/web-deps/node/node_modules"
    [ -d "$modules/playwright-core" ] || { echo "perf: run tools/web.sh --test once first (playwright-core)" >&2; exit 1; }
    PLATEFUL_NODE_MODULES="$modules" taskset -c "0-$((cores - 1))" node "$root/tests/web/page_test.mjs" \
        --site "$site" --fps --viewport "${PLATEFUL_VIEWPORT:-390x844@3}" "$@" |
        grep -E '^fps |loads to an interactive|goes away on a tap|passed,'
    exit "${PIPESTATUS[0]}"
    ;;
esac

build=${2:?build folder}
level=${3:?level}
count=${4:?runs or minutes}
shift 4
program="$build/plateful"
[ -x "$program" ] || { echo "perf: no $program; build the plateful target first" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "perf: needs the sqlite3 program (tools/deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data folder whose saved level counter is $level.
fresh() {
    local folder="$work/data$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    sqlite3 "$folder/prefs.sqlite3" \
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL);
         INSERT INTO prefs VALUES ('CurLV', 'int', $level);"
    echo "$folder"
}

case "$mode" in
  frames)
    window=()
    if [ -z "${SDL_VIDEODRIVER:-}" ]; then
        window=(xvfb-run -a -s "-screen 0 1280x1024x24")
    fi
    for run in $(seq 1 "$count"); do
        data=$(fresh "$run")
        SDL_AUDIODRIVER=dummy "${window[@]}" "$program" --autoplay --seed "$run" --data-dir "$data" \
            --frame-stats --log-level warning "$@" 2>/dev/null | grep '^frame stats:'
    done | tee "$work/lines.txt"
    fps=$(awk '{ for (i = 1; i <= NF; i++) if ($i == "fps;") print $(i - 1) }' "$work/lines.txt" | median)
    p95=$(awk '{ for (i = 1; i <= NF; i++) if ($i == "p95") { print $(i + 1); break } }' "$work/lines.txt" | median)
    echo "median fps of $(wc -l < "$work/lines.txt") runs: $fps; median p95 frame interval: $p95 ms"
    ;;
  memory)
    window=()
    if [ -z "${SDL_VIDEODRIVER:-}" ]; then
        window=(xvfb-run -a -s "-screen 0 1280x1024x24")
    fi
    for run in $(seq 1 "$count"); do
        data=$(fresh "$run")
        SDL_AUDIODRIVER=dummy "${window[@]}" /usr/bin/time -f "maxrss %M" -o "$work/rss$run.txt" \
            "$program" --autoplay --seed "$run" --data-dir "$data" --frames 900 --log-level error "$@" \
            >/dev/null 2>&1
        awk '{ printf "run '"$run"': %.1f MB resident at most\n", $2 / 1024 }' "$work/rss$run.txt"
        awk '{ print $2 / 1024 }' "$work/rss$run.txt" >>"$work/rss.txt"
    done
    echo "median of $count runs: $(median < "$work/rss.txt") MB resident at most"
    ;;
  selfplay)
    data=$(fresh 1)
    frames=$((count * 60 * 60))
    start=$(date +%s.%N)
    "$program" --headless --autoplay --seed 1 --frames "$frames" --data-dir "$data" "$@" 2>&1 |
        grep -E 'autoplay: level [0-9]+ (won|lost)' | sed 's/.*autoplay:/autoplay:/' >"$work/results.txt" || true
    end=$(date +%s.%N)
    won=$(grep -c ' won ' "$work/results.txt" || true)
    lost=$(grep -c ' lost ' "$work/results.txt" || true)
    echo "$count simulated minutes ($frames frames) from level $level: $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s of wall time;" \
         "$won levels won, $lost lost"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
