#!/usr/bin/env bash
# A real window under Xvfb, played with real X mouse events: hold, drag, release; the trace must show the charge and
# the teleport. Starts its own X server on a free display (Xvfb picks it) and stops it by its process id.
#   tests/scripts/windowed-smoke.sh RUNNER
set -euo pipefail
runner="$(realpath "$1")"
cd "$(dirname "$0")/../.."
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "windowed-smoke: $tool is missing (scripts/bootstrap installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server takes the first free display number and writes it to the descriptor when it is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "windowed-smoke: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "windowed-smoke: Xvfb gave no display"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER  # the X11 driver, not the offscreen one the suite sets

# The X and D-Bus client libraries keep a few allocations to the end of the process; this test is about the window,
# the rest of the sanitizer suite about leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$runner" --windowed --resolution 540x960 --frames 100000 --content content \
  --data-dir "$work/data" --trace "$work/trace.jsonl" >"$work/game.log" 2>&1 &
game_pid=$!
if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name "Teleport Runner" | head -n1); then
  echo "windowed-smoke: no window appeared on $DISPLAY:"
  tail -n 20 "$work/game.log"
  exit 1
fi
# Positions are in the window (wherever it opened); with no window manager the keys go to the window under the
# pointer. Space starts the level from its start panel; let the ball run in, then hold a finger (the left button) on
# the lane, drag it and lift it.
sleep 2
xdotool mousemove --window "$window" --sync 270 300 key space
sleep 1
xdotool mousemove --window "$window" --sync 270 520
xdotool mousedown 1
sleep 0.4
xdotool mousemove --window "$window" --sync 280 480
sleep 0.6
xdotool mouseup 1
sleep 1.5
xdotool mousemove --window "$window" --sync 270 520 key F12  # F12 quits
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "windowed-smoke: the game did not quit on F12"
  exit 1
fi
wait "$game_pid" || { echo "windowed-smoke: the game failed:"; tail -n 20 "$work/game.log"; exit 1; }
game_pid=""
status=0
for event in OnTouchDown OnChargeStart OnCharge OnRelease OnAfterTeleported; do
  if ! grep -q "\"event\":\"$event\"" "$work/trace.jsonl"; then
    echo "windowed-smoke: the trace has no $event"
    status=1
  fi
done
grep -q ' 0 errors logged' "$work/game.log" || { echo "windowed-smoke: errors were logged:"; tail -n 5 "$work/game.log"; status=1; }
[ "$status" -eq 0 ] && echo "windowed-smoke: a real window on $DISPLAY; hold, drag and release charged and teleported"
exit $status
