#!/usr/bin/env bash
# Time from start to the first frame shown, for the windowed game and for the offscreen renderer.
# Usage: bench/startup.sh [build-dir] [runs]   (default build, 5 runs)
# Without a display it starts its own Xvfb (like ./test does). It prints, per run, the game's own
# "first frame shown after N ms" line (measured from entering the window back end to the first
# present) and the wall time of the whole process (/usr/bin/time: exec, start-up, first frame,
# shutdown) for a run that quits right after its first frame.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-5}"
game="$build/sidestrike"
[ -x "$game" ] || { echo "no $game; build it first"; exit 1; }
tmp="$(mktemp -d)"
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb"; exit 1; }
  exec 3<> "$tmp/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$tmp/displayfd" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$tmp/displayfd")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "== windowed ($DISPLAY)"
for i in $(seq "$runs"); do
  /usr/bin/time -f "   process wall %e s" "$game" --seconds 0.001 --verbose --prefs "$tmp/prefs.json" \
    --events "$tmp/events.jsonl" 2>&1 | grep -E "first frame|process wall" | sed -E 's/^(\[info\] |info: )/   /'
done
echo "== offscreen (--headless --render, 1920x1080, first frame and one screenshot)"
printf 'screenshot %s\n' "$tmp/shot.png" > "$tmp/script.txt"
for i in $(seq "$runs"); do
  /usr/bin/time -f "   process wall %e s" "$game" --headless --render --script "$tmp/script.txt" \
    --prefs "$tmp/prefs.json" 2>&1 | grep "process wall"
done
