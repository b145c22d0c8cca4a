#!/usr/bin/env bash
# The main window as a user meets it: the real program under Xvfb, driven by
# xdotool and checked by window titles, geometry and screen pixels.
#   tests/e2e/window.sh PATH/TO/varnel
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_session window
# A copy of the program with no help page beside it.
mkdir -p "$side/bin"
cp "$1" "$side/bin/varnel"

VARNEL_BACKEND=sdl "$side/bin/varnel" &
program=$!
pids+=("$program")
window="$(timeout 20 xdotool search --sync --name '^Varnel' | head -n 1)" \
	|| fail "no main window"
xdotool windowfocus --sync "$window"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y,$WIDTH,$HEIGHT" == "60,60,680,451" ]] \
	|| fail "window at $X,$Y size ${WIDTH}x$HEIGHT, not 60,60 680x451"
[[ "$(xdotool getwindowname "$window")" == "Varnel  (   /   )" ]] \
	|| fail "title '$(xdotool getwindowname "$window")'"
# The window manager is told how small the window may get.
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -qF "minimum size: 466 by 200" <<<"$hints" || fail "size hints: $hints"
# The task bar's icon: the program's largest.
icon="$(xprop -id "$window" _NET_WM_ICON)"
[[ "$icon" == *"Icon (64 x 64)"* ]] || fail "no 64x64 window icon: ${icon%%$'\n'*}"

# The tree's frame starts at (0, 19) in the window: its border is green.
[[ "$(pixel 60 79)" == "0,120,80" ]] || fail "tree border is $(pixel 60 79)"
[[ "$(pixel 60 300)" == "0,120,80" ]] || fail "tree border is $(pixel 60 300)"
# The file list's frame, at (216, 19), is not focused: grey.
[[ "$(pixel 276 79)" == "205,205,205" ]] || fail "file list border is $(pixel 276 79)"

# The top-level windows on the screen, the menus' included.
windows() { xwininfo -root -children | grep -E '^ +0x' | sort; }

# Waits until a window titled title is shown (or gone, with "gone").
expect_window() {
	for _ in $(seq 50); do
		if windows | grep -qF "\"$1\""; then
			[[ "${2:-}" != gone ]] && return 0
		else
			[[ "${2:-}" == gone ]] && return 0
		fi
		sleep 0.1
	done
	fail "window '$1' not ${2:-shown}"
}

# The Files menu opens below its title, in a window of its own.
before="$(windows)"
xdotool mousemove 75 70 click 1
sleep 0.5
[[ "$(windows)" != "$before" ]] || fail "the Files menu did not open"
xdotool key Escape
sleep 0.3

# The Help menu's second item opens the About window; Enter closes it.
xdotool mousemove 195 70 click 1
sleep 0.5
xdotool key Down Down Return
expect_window "About Varnel..."
about="$(windows | grep -F '"About Varnel..."' | awk '{ print $1 }')"
xdotool windowfocus --sync "$about" key Return
expect_window "About Varnel..." gone

# Help with no page beside the program shows the alert; Enter dismisses it.
xdotool windowfocus --sync "$window"
before="$(windows)"
xdotool key ctrl+h
sleep 1
[[ "$(windows)" != "$before" ]] || fail "no alert for the missing help page"
xdotool key Return
sleep 0.5
[[ "$(windows)" == "$before" ]] || fail "the alert did not close"

# Ctrl+Q quits.
quits() {
	for _ in $(seq 50); do
		kill -0 "$1" 2>/dev/null || return 0
		sleep 0.1
	done
	return 1
}
xdotool windowfocus --sync "$window" key ctrl+q
quits "$program" || fail "Ctrl+Q did not quit"

# Started with a folder, the program shows that folder first.
folder="$HOME/Started here"
mkdir -p "$folder"
(cd "$HOME" && exec env VARNEL_BACKEND=sdl "$side/bin/varnel" "Started here") &
program=$!
pids+=("$program")
window="$(timeout 20 xdotool search --sync --name '^Varnel' | head -n 1)" \
	|| fail "no main window"
for _ in $(seq 50); do
	[[ "$(xdotool getwindowname "$window")" == "Varnel  (   $folder   )" ]] && break
	sleep 0.1
done
[[ "$(xdotool getwindowname "$window")" == "Varnel  (   $folder   )" ]] \
	|| fail "started with a folder, the title is '$(xdotool getwindowname "$window")'"
xdotool windowfocus --sync "$window" key ctrl+q
quits "$program" || fail "Ctrl+Q did not quit"

# Asked to, the program ends by itself once its first frame is on the screen.
status=0
VARNEL_BACKEND=sdl VARNEL_EXIT_ON_FIRST_FRAME=1 timeout 20 "$side/bin/varnel" || status=$?
[[ $status == 0 ]] || fail "VARNEL_EXIT_ON_FIRST_FRAME: the program ended with $status"

# At scale 2 the 1024x768 screen would be too small for the window: scale 1, said so.
VARNEL_BACKEND=sdl VARNEL_SCALE=2 VARNEL_EXIT_ON_FIRST_FRAME=1 timeout 20 "$side/bin/varnel" \
	2>"$side/err" || fail "at scale 2 the program ended with $?"
grep -qF "too small for windows at scale 2: drawing at scale 1" "$side/err" \
	|| fail "no note of the scale: $(cat "$side/err")"
echo "PASS"
