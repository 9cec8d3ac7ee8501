#!/bin/sh
# Win rate of the self-playing bot per level: fresh headless runs with --autoplay for seeds 1..N, counting
# for levels 1..L the attempts won and lost (from the bot's "autoplay: level 3 won in 74.2 s" lines).
# Usage: tools/winrate.sh [build dir (build/default)] [seeds (20)] [last level (30)] [runs at once (2)]
set -eu
build=${1:-build/default}
seeds=${2:-20}
last=${3:-30}
jobs=${4:-2}
program="$build/plateful"
[ -x "$program" ] || { echo "winrate: no $program; build the plateful target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One seed, until the last level is won or three hours of game time (at 60 frames a second) have run.
play() {
    "$program" --headless --log-level info --autoplay --seed "$1" --frames 648000 --data-dir "$work/data$1" 2>&1 |
        awk -v last="$last" '/autoplay: level [0-9]+ (won|lost) in/ {
                 for (i = 1; i <= NF; i++) if ($i == "level") { level = $(i + 1); result = $(i + 2); secs = $(i + 4) }
                 print level, result, secs
                 if (level + 0 >= last + 0 && result == "won") exit
             }' >"$work/seed$1.txt" || true
}

seed=1
while [ "$seed" -le "$seeds" ]; do
    running=0
    while [ "$running" -lt "$jobs" ] && [ "$seed" -le "$seeds" ]; do
        play "$seed" &
        seed=$((seed + 1))
        running=$((running + 1))
    done
    wait
done

cat "$work"/seed*.txt | awk -v last="$last" -v seeds="$seeds" '
    $1 <= last { tries[$1]++; if ($2 == "won") { won[$1]++; secs[$1] += $3 } }
    END {
        printf "level   won/attempts   win rate   mean seconds of a won attempt\n"
        for (l = 1; l <= last; l++) {
            w = won[l] + 0; t = tries[l] + 0
            printf "%5d   %5d/%-7d   %6.1f%%   %8.1f\n", l, w, t, (t ? 100 * w / t : 0), (w ? secs[l] / w : 0)
        }
    }'
