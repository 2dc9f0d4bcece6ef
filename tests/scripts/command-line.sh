#!/usr/bin/env bash
# The runner's command line, case by case: what each prints where (console log levels, the log file) and the exit
# code it ends with (0 done, 1 a run that failed, 2 a command line that cannot run).
#   tests/scripts/command-line.sh RUNNER
set -uo pipefail
runner="$(realpath "$1")"
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
n=0

# case NAME EXIT WHERE PATTERN [not] -- ARGS...   WHERE: out, err or log (the data folder's log file); "not": must not
# match. The empty pattern checks the exit code only.
case_() {
  local name="$1" want="$2" where="$3" pattern="$4" negate="$5"
  shift 6
  n=$((n + 1))
  local data="$work/data$n"
  env "${envs[@]}" "$runner" --data-dir "$data" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  local file="$work/$where"
  [ "$where" = log ] && file="$data/teleport-runner.log"
  local ok=1
  [ "$got" -eq "$want" ] || ok=0
  if [ -n "$pattern" ]; then
    if grep -q -e "$pattern" "$file" 2>/dev/null; then
      [ "$negate" = not ] && ok=0
    else
      [ "$negate" = not ] || ok=0
    fi
  fi
  if [ "$ok" -eq 0 ]; then
    failed=1
    echo "command-line: $name: exit $got (wanted $want), $where ${negate:+does not }expected '$pattern'"
    sed -n '1,5p' "$work/err"
  fi
}

envs=(SDL_VIDEODRIVER=offscreen)
case_ "version"                 0 out "^teleport-runner [0-9]" "" -- --version
case_ "help lists the keys"     0 out "^keys:" "" -- --help
case_ "unknown option"          2 err "unknown option '--bogus'" "" -- --bogus
case_ "quiet and verbose"       2 err "exclude each other" "" -- --quiet --verbose
case_ "bad autoplay goal"       2 err "expected win or lose" "" -- --autoplay-goal draw
case_ "scene out of the list"   2 err "the scene list has" "" -- --headless --scene 99 --frames 1
case_ "default: no info lines"  0 err "^\[info\]" not -- --headless --frames 3
case_ "default: the summary"    0 out " 0 errors logged" "" -- --headless --frames 3
case_ "info lines in the log"   0 log "^\[info\]" "" -- --headless --frames 3
case_ "verbose: info lines"     0 err "^\[info\]" "" -- --headless --frames 3 --verbose
case_ "quiet: nothing printed"  0 out "." not -- --headless --frames 3 --quiet
case_ "stats: the frame rate"   0 out "frames per second" "" -- --headless --frames 3 --stats
case_ "a missed screenshot"     1 err "not written" "" -- --headless --frames 3 --screenshot-frames 50 --screenshot "$work/x.png"
case_ "autoplay loses on ask"   0 out "autoplay: lost scenes/Level1.json" "" -- --headless --autoplay-goal lose --scene 0
case_ "autoplay misses a goal"  1 err "was to win but" "" -- --headless --autoplay --scene 0 --frames 60
echo '{"frames": 5, "events": [{"frame": 2, "key": "KeypadPlus"}]}' >"$work/next.json"
case_ "help: the debug keys"    0 out "debug keys, with --debug" "" -- --help
case_ "no debug keys by default" 0 out "ended in scene 0 " "" -- --headless --scene 0 --script "$work/next.json"
case_ "debug: the next level"   0 out "ended in scene 1 " "" -- --headless --scene 0 --script "$work/next.json" --debug
envs=(-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen)
case_ "windowed without display" 1 err "no display to open a window on" "" -- --windowed --frames 1
case_ "no display: the autoplay" 0 out "autoplay: won scenes/Level1.json" "" -- --scene 0
exit "$failed"
