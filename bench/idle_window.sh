#!/usr/bin/env bash
# What an idle window costs: the CPU of the real window under a virtual X server (Xvfb) over
# 10 s on "Inicio" and on a finished chart, and the frame rate of a growing bar chart.
#   bench/idle_window.sh [BUILD_DIR]      (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
quenda=$root/$build/src/app/quenda
work=$(mktemp -d)
xvfb_pid=""
quenda_pid=""
cleanup() {
  [ -n "$quenda_pid" ] && kill "$quenda_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, chosen by the server itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy

common=(--data-dir "$work/datos" --locale es_ES --time-zone Europe/Madrid --device simulator --seed 1)
"$quenda" --headless "${common[@]}" --clock 2025-03-05T09:00:00Z --script "$root/tests/e2e/scripts/alta.script"
"$quenda" --headless "${common[@]}" --clock 2025-03-05T10:00:00Z --script "$root/tests/e2e/scripts/serie.script"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the window with the given arguments, waits `settle` seconds, then reports the share
# of one core used over `span` seconds and the frames drawn per second while it ran.
measure() {
  local name=$1 settle=$2 span=$3
  shift 3
  "$quenda" "${common[@]}" --clock 2025-03-05T12:00:00Z "$@" &
  quenda_pid=$!
  sleep "$settle"
  local before after
  before=$(ticks "$quenda_pid")
  sleep "$span"
  after=$(ticks "$quenda_pid")
  kill -TERM "$quenda_pid"
  wait "$quenda_pid" || true
  quenda_pid=""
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
