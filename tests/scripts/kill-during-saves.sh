#!/usr/bin/env bash
# Stored progress survives SIGKILL: the game switches levels as fast as it can (each switch stores the level), is
# killed at a random moment, and the stored file must then load without an error and hold one of the levels written.
#   tests/scripts/kill-during-saves.sh RUNNER [KILLS]
set -euo pipefail
runner="$(realpath "$1")"
kills="${2:-50}"
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The debug keys (--debug): next, next, back to the first level, over and over: levels 0, 1 and 2
# stored in turn.
{
  echo '{"frames": 100000, "events": [{"frame": 1, "key": "F5"}'
  for ((f = 3; f < 3000; f += 3)); do
    case $(((f / 3) % 3)) in
      0) key=F5 ;;
      *) key=KeypadPlus ;;
    esac
    echo "  ,{\"frame\": $f, \"key\": \"$key\"}"
  done
  echo ']}'
} >"$work/switch.json"

# How long the game takes to store its first level (much longer in a sanitizer build): kills fall from the start of a
# run to three times that, so most land while levels change.
data="$work/data"
start=$(date +%s%N)
"$runner" --headless --debug --content content --data-dir "$work/calibrate" --script "$work/switch.json" >/dev/null 2>&1 &
game_pid=$!
for _ in $(seq 1000); do
  [ -e "$work/calibrate/settings.json" ] && break
  sleep 0.01
done
first_ms=$((($(date +%s%N) - start) / 1000000))
kill -9 "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
[ -e "$work/calibrate/settings.json" ] || { echo "kill-during-saves: the game stored no level within 10 s"; exit 1; }
RANDOM=18
survived=0
stored=0
for ((k = 1; k <= kills; k++)); do
  "$runner" --headless --debug --content content --data-dir "$data" --script "$work/switch.json" >/dev/null 2>&1 &
  game_pid=$!
  delay_ms=$((RANDOM % (3 * first_ms + 1)))
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  # What a fresh start reads: no error, no file set aside, a level the game stored.
  out=$("$runner" --headless --frames 0 --content content --data-dir "$data" --dump "$work/state.json" 2>&1) || {
    echo "kill-during-saves: after kill $k the game does not start:"
    echo "$out" | tail -n 5
    exit 1
  }
  if ! grep -q ' 0 errors logged' <<<"$out" || ls "$data" 2>/dev/null | grep -q corrupt; then
    echo "kill-during-saves: after kill $k the stored settings did not load:"
    echo "$out" | grep -v '^\[info\]' | tail -n 5
    ls -la "$data"
    exit 1
  fi
  level=$(tr -d ' \n' <"$work/state.json" | grep -o '"storedSettings":{"ints":{[^}]*}' | grep -o '"Level":[0-9-]*' | cut -d: -f2 || true)
  case "${level:-none}" in
    none) ;;
    0 | 1 | 2) stored=$((stored + 1)) ;;
    *)
      echo "kill-during-saves: after kill $k the stored level is '$level', which the game never wrote"
      exit 1
      ;;
  esac
  survived=$((survived + 1))
done
if [ "$stored" -eq 0 ]; then
  echo "kill-during-saves: no run stored a level before it was killed; the test tested nothing"
  exit 1
fi
echo "kill-during-saves: $survived kills survived ($stored with a level stored, kills up to $((3 * first_ms)) ms into a run);"
echo "the stored level always loaded"
