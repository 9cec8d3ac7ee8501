#!/usr/bin/env bash
# Difficulty per level as the solver and as a person meet it: both bots (--autoplay=drag and
# --autoplay=person) play seeds 1..N from fresh data folders, and tools/difficulty.py turns their result
# lines ("autoplay: level 7 won in 178.5 s (revives 0, hints 1)") into difficulty.csv (one row per bot
# and level: attempts, wins, win rate, mean and p90 seconds of a won attempt, revives and hints used) and
# difficulty.png and difficulty.svg (win rate of both bots and the mean time of a win against the level,
# with the level clock's allowance).
# Usage: tools/difficulty.sh [build dir (build/default)] [seeds (20)] [last level (100)] [out dir]
#   The out dir defaults to <build dir>/difficulty. Runs at once: PLATEFUL_JOBS, else the core count.
#   A seed stops when it has won the last level, after 8 lost attempts in a row at one level (the player
#   gives up there), or after its game-time budget (three clocks' worth of every level).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-build/default}
seeds=${2:-20}
last=${3:-100}
out=${4:-$build/difficulty}
jobs=${PLATEFUL_JOBS:-$(nproc)}
program="$build/plateful"
[ -x "$program" ] || { echo "difficulty: no $program; build the plateful target first" >&2; exit 1; }
case "$seeds$last$jobs" in *[!0-9]*) echo "usage: tools/difficulty.sh [build] [seeds] [last level] [out]" >&2; exit 2 ;; esac

# The picture is drawn with Debian's matplotlib: a plotting library made for this, packaged, and the
# one thing here that is not C++ or shell. It is needed only by this tool, so CI does not install it.
# Debian's own interpreter, which sees Debian's packages (a python3 earlier on the PATH may not).
python=/usr/bin/python3
if ! "$python" -c 'import matplotlib' 2>/dev/null; then
  echo "difficulty: installing Debian's python3-matplotlib for the picture"
  SUDO=(); [ "$(id -u)" -eq 0 ] || SUDO=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends python3-matplotlib
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Game time for a seed: three clocks of every level up to the last, at 60 frames a second.
budget=0
for ((level = 1; level <= last; level++)); do
  budget=$((budget + 3 * ((level / 5) * 60 + 180)))
done
frames=$((budget * 60))

# One bot on one seed: its result lines as "level result seconds revives hints", until it is done.
play() {
  local mode=$1 seed=$2
  "$program" --headless --log-level info --autoplay="$mode" --seed "$seed" --frames "$frames" \
    --data-dir "$work/data-$mode-$seed" 2>&1 >/dev/null |
    awk -v last="$last" '/autoplay: level [0-9]+ (won|lost) in/ {
             for (i = 1; i <= NF; i++) if ($i == "level") { level = $(i + 1); result = $(i + 2); secs = $(i + 4) }
             match($0, /revives [0-9]+/); revives = substr($0, RSTART + 8, RLENGTH - 8)
             match($0, /hints [0-9]+/); hints = substr($0, RSTART + 6, RLENGTH - 6)
             print level, result, secs, revives, hints
             fflush()
             lost = result == "lost" ? lost + 1 : 0
             if ((level + 0 >= last + 0 && result == "won") || lost >= 8) exit
         }' >"$work/$mode-$seed.txt" || true
}

start=$(date +%s)
running=0
for mode in drag person; do  # the solver is the slower one on large boards: it starts first
  for ((seed = 1; seed <= seeds; seed++)); do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    play "$mode" "$seed" &
    running=$((running + 1))
  done
done
wait
echo "difficulty: $((2 * seeds)) runs of up to $last levels, $jobs at once, in $(($(date +%s) - start)) s"

"$python" "$root/tools/difficulty.py" --runs "$work" --last "$last" --seeds "$seeds" --out "$out"
