#!/usr/bin/env bash
# Performance runs of the whole game from a chosen level, each from a fresh data folder.
#
#   tools/perf.sh frames BUILD LEVEL RUNS [plateful options...]
#       RUNS window runs with the bot playing (under Xvfb unless SDL_VIDEODRIVER is set), each printing
#       its --frame-stats line, then the median fps. E.g. tools/perf.sh frames build/release 160 5
#       --frames 900 --fps-cap 0; LP_NUM_THREADS=2 limits Mesa's software rasteriser to two threads.
#   tools/perf.sh selfplay BUILD LEVEL MINUTES [plateful options...]
#       One headless bot run of MINUTES simulated minutes; prints the wall time it took and the level
#       results. Pin it with taskset, e.g. taskset -c 0,1 tools/perf.sh selfplay build/release 160 15.
set -euo pipefail

mode=${1:?usage: tools/perf.sh frames|selfplay BUILD LEVEL RUNS|MINUTES [options]}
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
    awk '{ for (i = 1; i <= NF; i++) if ($i == "fps;") print $(i - 1) }' "$work/lines.txt" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) printf "median fps of %d runs: %s\n", NR, v[int((NR + 1) / 2)] }'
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
    echo "usage: tools/perf.sh frames|selfplay BUILD LEVEL RUNS|MINUTES [options]" >&2
    exit 2
    ;;
esac
