#!/usr/bin/env bash
# How many times faster than real time the headless driver plays, as whole processes (start-up
# included, measured by /usr/bin/time): an adventure level fought by the built-in player, without
# drawing; and a script that takes a few screenshots with --render. Prints the median of the runs.
# Usage: bench/headless_speed.sh [build-dir] [runs] [level]   (default build, 7 runs, level 25)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-7}"
level="${3:-25}"
game="$build/sidestrike"
[ -x "$game" ] || { echo "no $game; build it first"; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefs='{"int":{"FIRSTTIME":1,"LevelManager_ChoiceLevel":'"$level"',"LevelManager_CurrentLevel":'"$level"'},"float":{},"string":{"IsNew":"{\"value\":false}"}}'
cat > "$tmp/shots.script" <<SCRIPT
autoplay on
wait 20
screenshot $tmp/a.png
wait 20
screenshot $tmp/b.png
wait 20
screenshot $tmp/c.png
wait 40
SCRIPT

# Prints the median of "game seconds / wall seconds" over the runs of one command line.
median_speed() {
  local seconds="$1"; shift
  for _ in $(seq "$runs"); do
    echo "$prefs" > "$tmp/prefs.json"
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" --prefs "$tmp/prefs.json" > /dev/null 2>&1
    read -r wall kb < "$tmp/time"
    awk -v s="$seconds" -v w="$wall" -v k="$kb" 'BEGIN { printf "%.1f %d\n", (w > 0 ? s / w : 0), k }'
  done | sort -n | awk '{ a[NR] = $1; m[NR] = $2 } END { i = int((NR + 1) / 2); printf "%sx real time (median of %d), %d KB max RSS\n", a[i], NR, m[i] }'
}

echo -n "level $level fought, no drawing, 100 s: "
median_speed 100 "$game" --headless --scene GamePlay --autoplay --seed 3 --seconds 100
echo -n "level $level, --render, 3 screenshots in 100 s: "
median_speed 100 "$game" --headless --render --scene GamePlay --seed 3 --script "$tmp/shots.script"
