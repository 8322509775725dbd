#!/usr/bin/env bash
# The whole speed table in one run: every figure of bench/README.md, each measured in rounds that
# alternate between a "before" build and an "after" build on the same pinned cores, printed as the
# range (lowest to highest) and the median of the rounds for each side.
# Usage: bench/table.sh [--before DIR] [--after DIR] [--cores A,B,C,D] [--rounds N] [--min-time S] [--quick]
#                       [--only REGEX]
#   --before DIR   a build of the old code (e.g. main built in its own directory); without it only
#                  the after column is filled
#   --after DIR    the build measured as "after" (default build)
#   --cores LIST   four cores to pin to (default 4,5,6,7): one-core figures use the first, two-core
#                  figures the first two, four-core figures all four
#   --rounds N     rounds per side (default 5)
#   --min-time S   Google Benchmark's minimum time per round, seconds (default 0.5)
#   --quick        only the street scene's figures (skips the slower 1,000-enemy ones)
#   --only REGEX   only the figures whose benchmark name matches (grep -E), e.g. 'Logic|Collect'
set -euo pipefail
cd "$(dirname "$0")/.."
before=""
after="build"
cores="4,5,6,7"
rounds=5
min_time=0.5
quick=0
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --after) after="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --only) only="$2"; shift 2 ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
  esac
done
IFS=, read -r c1 c2 c3 c4 <<< "$cores"
[ -n "${c4:-}" ] || { echo "--cores needs four cores, e.g. 4,5,6,7"; exit 2; }
one="$c1"; two="$c1,$c2"; four="$c1,$c2,$c3,$c4"

# label | executable in DIR/bench | benchmark name | cores
figures=(
  "Battle logic, 100 enemies (level select open)|battle_frame_bench|BM_BattleFrame/100|$four"
  "Real scene: logic, 100 enemies|render_gameplay_bench|BM_GamePlayLogic/100|$one"
  "Real scene: logic + collection, 100 enemies|render_gameplay_bench|BM_GamePlayCollect/100|$one"
  "Real scene: drawn 1080p frame, 100 enemies, 4 cores|render_gameplay_bench|BM_GamePlayDrawn1080p/100|$four"
  "Real scene: drawn 1080p frame, 100 enemies, 2 cores|render_gameplay_bench|BM_GamePlayDrawn1080p/100|$two"
  "Real scene: drawn 1080p frame, 100 enemies, 1 core|render_gameplay_bench|BM_GamePlayDrawn1080p/100|$one"
  "Real scene: drawn 1080p frame, 10 enemies, 4 cores|render_gameplay_bench|BM_GamePlayDrawn1080p/10|$four"
  "Sprite battle 1080p, 100 enemies, 4 threads|render_bench|BM_BattleFrame1080p/100|$four"
  "Sprite battle 1080p, 100 enemies, one thread|render_bench|BM_BattleFrame1080pOneThread/100|$four"
  "Collection of the sprite battle|render_bench|BM_CollectBattleFrame|$one"
  "Endless wave 200 (logic)|endless_wave_frame_bench|BM_EndlessWaveFrame/waves:1|$one"
  "Street entered as the next level: logic, 10 enemies|street_collect_bench|BM_StreetLogicFrame/10|$one"
  "Street entered as the next level: logic, 100 enemies|street_collect_bench|BM_StreetLogicFrame/100|$one"
  "Street: collection, 10 enemies strung out|street_collect_bench|BM_StreetCollect/10|$one"
  "Street: collection, 100 enemies strung out|street_collect_bench|BM_StreetCollect/100|$one"
  "Street: collection, 10 enemies on screen|street_collect_bench|BM_StreetCollectOnScreen/10|$one"
  "Street: collection, 100 enemies on screen|street_collect_bench|BM_StreetCollectOnScreen/100|$one"
)
if [ "$quick" = 0 ]; then
  figures+=(
    "Real scene: logic, 1,000 enemies|render_gameplay_bench|BM_GamePlayLogic/1000|$one"
    "Real scene: logic + collection, 1,000 enemies|render_gameplay_bench|BM_GamePlayCollect/1000|$one"
    "Real scene: drawn 1080p frame, 1,000 enemies, 4 cores|render_gameplay_bench|BM_GamePlayDrawn1080p/1000|$four"
    "Street entered as the next level: logic, 1,000 enemies|street_collect_bench|BM_StreetLogicFrame/1000|$one"
    "Street: collection, 1,000 enemies strung out|street_collect_bench|BM_StreetCollect/1000|$one"
    "Street: collection, 1,000 enemies on screen|street_collect_bench|BM_StreetCollectOnScreen/1000|$one"
  )
fi

# Prints "time unit" of one round of one benchmark (real time, as the console shows it).
measure() {
  local dir="$1" exe="$2" name="$3" pin="$4"
  local bin="$dir/bench/$exe"
  [ -x "$bin" ] || { echo "- -"; return; }
  taskset -c "$pin" "$bin" --benchmark_filter="^${name}\$" --benchmark_min_time="$min_time" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="\"$name\"" '$1 == n { printf "%s %s\n", $3, $5; found = 1 } END { if (!found) print "- -" }'
}

# "lowest–highest (median m)" of the numbers on stdin, in the unit given.
range() {
  sort -g | awk -v u="$1" '
    function f(x) { return x >= 100 ? sprintf("%.0f", x) : sprintf("%.3g", x) }
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "—"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s–%s %s (median %s)", f(v[1]), f(v[NR]), u, f(m)
    }'
}

printf '%s\n' "Rounds: $rounds per side, alternating; cores $cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| %s | %s | %s |\n' "Figure" "Before${before:+ ($before)}" "After ($after)"
printf '|---|---|---|\n'
for f in "${figures[@]}"; do
  IFS='|' read -r label exe name pin <<< "$f"
  if [ -n "$only" ] && ! grep -qE "$only" <<< "$name"; then continue; fi
  : > /tmp/bench-table-before.$$
  : > /tmp/bench-table-after.$$
  unit=""
  for _ in $(seq "$rounds"); do
    if [ -n "$before" ]; then
      read -r t u <<< "$(measure "$before" "$exe" "$name" "$pin")"
      [ "$t" != "-" ] && echo "$t" >> /tmp/bench-table-before.$$ && unit="$u"
    fi
    read -r t u <<< "$(measure "$after" "$exe" "$name" "$pin")"
    [ "$t" != "-" ] && echo "$t" >> /tmp/bench-table-after.$$ && unit="$u"
  done
  b="—"
  [ -n "$before" ] && b="$(range "$unit" < /tmp/bench-table-before.$$)"
  a="$(range "$unit" < /tmp/bench-table-after.$$)"
  printf '| %s (`%s`, cores %s) | %s | %s |\n' "$label" "$name" "$pin" "$b" "$a"
done
rm -f /tmp/bench-table-before.$$ /tmp/bench-table-after.$$
