#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What an idle window costs: the CPU of the real window under a virtual X server (Xvfb) over
# 10 s on "Inicio" and on a finished chart, the frame rate of a growing bar chart, and a series
# left open on "Serie de saltos" while the mat (the emulator on a pseudo-terminal) waits for a
# jump, at 1024x720 and 1920x1080, and the same with the athlete's window open (F2).
#   bench/idle_window.sh [BUILD_DIR]      (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
quenda=$root/$build/src/app/quenda
work=$(mktemp -d)
xvfb_pid=""
quenda_pid=""
emulator_pid=""
cleanup() {
  [ -n "$quenda_pid" ] && kill "$quenda_pid" 2>/dev/null || true
  [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, chosen by the server itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy

common=(--data-dir "$work/datos" --locale es_ES --time-zone Europe/Madrid --device simulator --seed 1)
"$quenda" --headless "${common[@]}" --clock 2025-03-05T09:00:00Z --script "$root/tests/e2e/scripts/alta.script"
"$quenda" --headless "${common[@]}" --clock 2025-03-05T10:00:00Z --script "$root/tests/e2e/scripts/serie.script"

# Empty once the process has ended.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || true; }

# Starts the window with the given arguments, waits `settle` seconds, then reports the share
# of one core used over `span` seconds and the frames drawn per second while it ran.
measure() {
  local name=$1 settle=$2 span=$3
  shift 3
  "$quenda" "${common[@]}" --clock 2025-03-05T12:00:00Z "$@" &
  quenda_pid=$!
  sleep "$settle"
  local before after
  if ! kill -0 "$quenda_pid" 2>/dev/null; then
    # A window given a script ends with it: there is nothing left to measure.
    wait "$quenda_pid" || true
    quenda_pid=""
    printf "%-28s ended with its script before the measurement\n" "$name"
    return
  fi
  before=$(ticks "$quenda_pid")
  sleep "$span"
  after=$(ticks "$quenda_pid")
  kill -TERM "$quenda_pid" 2>/dev/null || true
  wait "$quenda_pid" || true
  quenda_pid=""
  if [ -z "$before" ] || [ -z "$after" ]; then
    printf "%-28s ended with its script before the measurement\n" "$name"
    return
  fi
  local hz
  hz=$(getconf CLK_TCK)
  local frames
  frames=$(grep "Ventana cerrada" "$work/datos/quenda.log" | tail -1 | sed 's/.*cerrada: //')
  awk -v n="$name" -v t=$((after - before)) -v hz="$hz" -v s="$span" -v f="$frames" \
    'BEGIN { printf "%-28s %5.2f %% of a core over %s s   (%s)\n", n, 100 * t / hz / s, s, f }'
}

measure "idle, Inicio" 3 10 --screen Inicio
measure "idle, finished chart" 5 10 --script "$root/bench/window/grafico.script"
# The chart's bars grow for 3 s after the script: the frames of 2.5 s of it.
measure "growing bars" 0.3 2.5 --script "$root/bench/window/grafico.script"

# An open series: the group and the athlete chosen and "Iniciar" pressed by keys (then F2 for
# the athlete's window when `athlete` is "F2"); the mat answers each arming after `delay`
# seconds. Measured for `span` seconds from `from` seconds after "Iniciar": before the first
# jump, or between two jumps once the new row's bars have grown.
open_run() {
  local name=$1 width=$2 height=$3 delay=$4 from=$5 span=$6 athlete=${7:-}
  "$root/$build/tools/jumpmat-emulator/jumpmat-emulator" --delay "$delay" >"$work/emulator" 2>&1 &
  emulator_pid=$!
  for _ in $(seq 50); do [ -s "$work/emulator" ] && break; sleep 0.1; done
  local common_run=(--data-dir "$work/datos" --locale es_ES --time-zone Europe/Madrid --device "$(head -1 "$work/emulator")")
  "$quenda" "${common_run[@]}" --clock 2025-03-05T12:00:00Z --screen Saltos &
  quenda_pid=$!
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Quenda$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  xdotool windowsize "$window" "$width" "$height"
  sleep 0.5
  for key in Tab Down Down Return Tab Down Down Return Tab Tab Tab Tab Return $athlete; do
    xdotool key "$key"
    sleep 0.3
  done
  xdotool mousemove 1919 1079
  sleep "$from"
  local before after
  before=$(ticks "$quenda_pid")
  sleep "$span"
  after=$(ticks "$quenda_pid")
  kill -TERM "$quenda_pid"
  wait "$quenda_pid" || true
  quenda_pid=""
  kill "$emulator_pid" 2>/dev/null || true
  wait "$emulator_pid" 2>/dev/null || true
  emulator_pid=""
  local frames
  frames=$(grep "Ventana cerrada" "$work/datos/quenda.log" | tail -1 | sed 's/.*cerrada: //')
  awk -v n="$name, ${width}x${height}" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$span" -v f="$frames" \
    'BEGIN { printf "%-50s %5.2f %% of a core over %s s   (%s)\n", n, 100 * t / hz / s, s, f }'
}

for size in "1024 720" "1920 1080"; do
  # shellcheck disable=SC2086
  open_run "open run, before the first jump" $size 60 2 20
  # The first jump lands 20 s after "Iniciar"; its bars grow for under 2 s; the next lands 20 s
  # after it.
  # shellcheck disable=SC2086
  open_run "open run, between two jumps" $size 20 22.5 15
  # shellcheck disable=SC2086
  open_run "athlete's window, before the first jump" $size 60 2 20 F2
  # shellcheck disable=SC2086
  open_run "athlete's window, between two jumps" $size 20 22.5 15 F2
done
