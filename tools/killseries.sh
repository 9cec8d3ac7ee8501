#!/usr/bin/env bash
# Kills a self-playing headless game with SIGKILL at random moments, again and again on one data
# folder, and checks after every kill that nothing was lost or broken:
#   - files corrupt: the next start finds a save file it cannot read (it would move it aside);
#   - levels won per log vs levels saved: the bot logs "autoplay: level N won" the frame after the
#     level's save, so the saved level counter may be ahead of the log by one, never behind;
#   - UnlockLevel reports: each level reported once in analytics.jsonl;
#   - the longest save of a level's end ("Progress saved (level end) in N ms").
# Usage: tools/killseries.sh [build-dir] [kills] [max-seconds-before-kill]
# Prints the four results and exits 1 when anything was lost, broken or reported twice.
set -u
build=${1:-build/default}
kills=${2:-300}
maxSeconds=${3:-2.0}
game="$build/plateful"
[ -x "$game" ] || { echo "killseries: build $game first" >&2; exit 2; }
data=$(mktemp -d /tmp/plateful-kills-XXXXXX)
log=$(mktemp /tmp/plateful-kills-log-XXXXXX)
trap 'rm -rf "$data" "$log"' EXIT

level() {  # the saved level counter (needs the sqlite3 program)
    sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key='CurLV'" 2>/dev/null || true
}

"$game" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1
sqlite3 "$data/prefs.sqlite3" "INSERT OR REPLACE INTO prefs VALUES('HasGuide','int',1)"
won=0; ahead=0; behind=0; corrupt=0; saveTimes=()
for ((i = 1; i <= kills; i++)); do
    before=$(level); before=${before:-1}
    delay=$(awk -v r="$RANDOM" -v m="$maxSeconds" 'BEGIN { printf "%.3f", r / 32767 * m }')
    "$game" --headless --autoplay --seed "$i" --log-level info --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    wins=$(grep -c "autoplay: level [0-9]* won" "$log")
    while read -r ms; do saveTimes+=("$ms"); done < <(grep -o "Progress saved (level end) in [0-9.]* ms" "$log" | awk '{print $6}')
    after=$(level); after=${after:-1}
    gained=$((after - before))
    won=$((won + wins))
    if ((gained < wins)); then
        behind=$((behind + wins - gained))
        echo "kill $i after ${delay}s: $wins won by the log, $gained saved" >&2
    elif ((gained > wins)); then
        ahead=$((ahead + gained - wins))
    fi
    # A start of the game on what the kill left: any unreadable file is reported and moved aside.
    check=$("$game" --headless --frames 2 --log-level warning --data-dir "$data" 2>&1)
    if grep -qE "cannot be decoded|is unreadable|corrupt-" <<<"$check" || ls "$data" | grep -q "corrupt-"; then
        corrupt=$((corrupt + 1))
        echo "kill $i after ${delay}s left a broken file: $check" >&2
        rm -f "$data"/*corrupt-*
    fi
done
duplicates=$(grep -o "UnlockLevel:[0-9]*" "$data/analytics.jsonl" | sort | uniq -d | wc -l)
maxSave=$(printf '%s\n' "${saveTimes[@]:-0}" | sort -g | tail -1)
medianSave=$(printf '%s\n' "${saveTimes[@]:-0}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "kills: $kills; files corrupt after a kill: $corrupt"
echo "levels won per log: $won; levels saved: $((won + ahead - behind)) ($behind lost, $ahead saved but killed before the log line)"
echo "UnlockLevel reported twice: $duplicates levels"
echo "level-end saves: ${#saveTimes[@]}; median $medianSave ms, longest $maxSave ms"
[ "$corrupt" -eq 0 ] && [ "$behind" -eq 0 ] && [ "$duplicates" -eq 0 ]
