#!/usr/bin/env bash
# The window without a GPU on a crowded endless wave: wave 200 (about 70 enemies) played by the
# built-in player at 1280x720, drawn by our own rasteriser into the window's surface. Per run it
# prints the frames a second, the frame times' median, 99th percentile and longest (the game's own
# --verbose summary) and the process's largest resident memory (/usr/bin/time). Runs alternate
# between the build folders given, so several builds meet the same machine load.
# Usage: bench/window_wave.sh [-n runs] [-s seconds] [-a audio] [build-dir ...]
#   (default 5 runs of 14 s, build; audio: "none" plays silent, "dummy" opens SDL's dummy device,
#   with which every sound is synthesised as on a machine with a sound card)
# Pin it for comparisons: taskset -c 4-7 bench/window_wave.sh -n 6 /tmp/old build
# Without a display it starts its own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5 seconds=14 audio=none
while getopts "n:s:a:" o; do
  case "$o" in
    n) runs="$OPTARG" ;;
    s) seconds="$OPTARG" ;;
    a) audio="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
for b in "${builds[@]}"; do [ -x "$b/sidestrike" ] || { echo "no $b/sidestrike; build it first"; exit 1; }; done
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
if [ "$audio" = none ]; then export SDL_AUDIODRIVER=none; else export SDL_AUDIODRIVER="$audio"; fi
# Wave 199 was the last one cleared, and the endless tutorial has been seen.
prefs='{"int":{"FIRSTTIME":1},"float":{},"string":{"IsNew":"{\"value\":false}","EndlessWave":"{\"value\":199}","TutorialMode":"123"}}'
echo "window ${DISPLAY}, audio ${audio}, ${seconds} s of wave 200 per run"
for i in $(seq "$runs"); do
  for b in "${builds[@]}"; do
    echo "$prefs" > "$tmp/prefs.json"
    # The daily gift's time service is this machine's closed port: the request fails at once.
    /usr/bin/time -f "%M" -o "$tmp/rss" "$b/sidestrike" --scene Endless --autoplay --seed 3 --seconds "$seconds" \
      --verbose --prefs "$tmp/prefs.json" --world-time http://127.0.0.1:9 > "$tmp/out" 2>&1 || true
    line=$(grep -E "frame times over" "$tmp/out" | tail -1)
    wave=$(grep -cE "^info: Enemy Running" "$tmp/out" || true)
    awk -v b="$b" -v s="$seconds" -v kb="$(cat "$tmp/rss")" -v n="$wave" -v l="$line" 'BEGIN {
      match(l, /over [0-9]+ frames/); f = substr(l, RSTART + 5, RLENGTH - 12) + 0
      match(l, /median [0-9.]+/); med = substr(l, RSTART + 7, RLENGTH - 7)
      match(l, /percentile [0-9.]+/); p99 = substr(l, RSTART + 11, RLENGTH - 11)
      match(l, /longest [0-9.]+/); lon = substr(l, RSTART + 8, RLENGTH - 8)
      printf "%-24s %5.1f fps  median %s ms  p99 %s ms  longest %s ms  RSS %.1f MiB  (%d enemies ran)\n",
        b, f / s, med, p99, lon, kb / 1024, n }'
  done
done
