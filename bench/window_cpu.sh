#!/usr/bin/env bash
# The processor time of the real program waiting on its first screen in a window on a virtual X display:
# starts Xvfb on a free display, writes the sample data set, starts the windowed build in it, lets it settle,
# then reads the process's user and system time (all its threads) from /proc over a span of seconds.
#
#   bench/window_cpu.sh BUILD_DIR [SECONDS] [SETTLE_SECONDS] [KEY...]
#
# Each KEY (an xdotool key name, say z) is pressed in the window after the settling time, a second apart, and
# the program settles again before the span: "z" skips the opening to the title menu. Prints the share of
# one core the program used. With WINDOW_CPU_SHOT=FILE the window is dumped there (xwd) after the span, to
# see which screen was measured. Needs Xvfb (and xdotool for keys); the display, the data and the program are
# removed or stopped at the end.
set -euo pipefail
build=$(cd "${1:?usage: window_cpu.sh BUILD_DIR [SECONDS] [SETTLE_SECONDS]}" && pwd)
span=${2:-10}
settle=${3:-5}
shift $(($# < 3 ? $# : 3))
keys=("$@")

display=
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

"$build/tools/sampledata/warband-sampledata" "$work/data" >/dev/null
(cd "$work/data" && exec env DISPLAY=":$display" "$build/game/warband-windowed" >"$work/game.log" 2>&1) &
game=$!
sleep "$settle"
kill -0 "$game" || { echo "the program ended early" >&2; cat "$work/game.log" >&2; exit 1; }
if [ ${#keys[@]} -gt 0 ]; then
    window=$(DISPLAY=":$display" xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
    for key in "${keys[@]}"; do
        DISPLAY=":$display" xdotool windowfocus --sync "$window" keydown "$key"
        sleep 0.2
        DISPLAY=":$display" xdotool keyup "$key"
        sleep 1
    done
    sleep "$settle"
    kill -0 "$game" || { echo "the program ended after the keys" >&2; exit 1; }
fi

ticks() { # user + system clock ticks of the whole process
    awk '{ print $14 + $15 }' "/proc/$game/stat"
}
hz=$(getconf CLK_TCK)
threads=$(ls "/proc/$game/task" | wc -l)
before=$(ticks)
sleep "$span"
after=$(ticks)
if [ -n "${WINDOW_CPU_SHOT:-}" ]; then
    window=$(DISPLAY=":$display" xdotool search --onlyvisible --pid "$game" | head -n 1)
    DISPLAY=":$display" xwd -id "$window" -out "$WINDOW_CPU_SHOT"
fi
awk -v d=$((after - before)) -v hz="$hz" -v s="$span" -v t="$threads" \
    'BEGIN { printf "%.1f%% of one core over %d s (%d threads)\n", 100 * d / hz / s, s, t }'
