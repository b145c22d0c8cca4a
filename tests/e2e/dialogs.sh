#!/usr/bin/env bash
# The program's dialogs on a real display, with no window manager or under
# openbox: the About window and an alert show the kit's border, are marked
# as dialogs of the main window, carry the program's name when they have no
# title, offer no maximising or resizing when they cannot be, and give the
# keyboard back to the main window when they close, as the menus do.
#   tests/e2e/dialogs.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_session dialogs
[[ "${2:-}" == openbox ]] && start_window_manager
# A copy of the program with no help page beside it, for the alert.
mkdir -p "$side/bin"
cp "$1" "$side/bin/varnel"

VARNEL_BACKEND=sdl "$side/bin/varnel" 2>"$side/err" &
pids+=($!)
main="$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnel' | head -n 1)" \
	|| fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.5
expect_focus "$main" "the main window"

position "$main"
left=$X
top=$Y

# A dialog of the main window, with the kit's border around its content:
# a dark outline, then a white edge.
check_dialog() {
	xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG \
		|| fail "$2 is not a dialog: $(xprop -id "$1" _NET_WM_WINDOW_TYPE)"
	[[ "$(xprop -id "$1" WM_TRANSIENT_FOR)" == *"$(printf '0x%x' "$main")" ]] \
		|| fail "$2 is not kept with the main window: $(xprop -id "$1" WM_TRANSIENT_FOR)"
	position "$1"
	[[ "$(pixel "$X" $((Y + 40)))" == "80,80,80" ]] \
		|| fail "$2 has no outline: $(pixel "$X" $((Y + 40)))"
	[[ "$(pixel $((X + 1)) $((Y + 40)))" == "255,255,255" ]] \
		|| fail "$2 has no raised edge: $(pixel $((X + 1)) $((Y + 40)))"
}

# The Files menu opens and Escape closes it.
xdotool mousemove $((left + 15)) $((top + 10)) click 1
sleep 0.5
xdotool key Escape
expect_focus "$main" "the main window after the Files menu"

# The Help menu's second item opens the About window, which cannot be
# resized or zoomed.
xdotool mousemove $((left + 135)) $((top + 10)) click 1
sleep 0.5
xdotool key Down Down Return
about="$(timeout 20 xdotool search --sync --onlyvisible --name '^About Varnel\.\.\.$' \
	| head -n 1)" || fail "no About window"
sleep 0.5
check_dialog "$about" "the About window"
hints="$(xprop -id "$about" WM_NORMAL_HINTS)"
minimum="$(grep 'minimum size' <<<"$hints" | grep -o '[0-9]* by [0-9]*')"
maximum="$(grep 'maximum size' <<<"$hints" | grep -o '[0-9]* by [0-9]*')"
[[ -n "$minimum" && "$minimum" == "$maximum" ]] || fail "the About window resizes: $hints"
if [[ "${2:-}" == openbox ]]; then
	actions="$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)"
	[[ "$actions" != *MAXIMIZE* && "$actions" != *RESIZE* ]] \
		|| fail "the About window may be maximised or resized: $actions"
fi
xdotool windowfocus --sync "$about" key Return
expect_focus "$main" "the main window after the About window"

# Help with no page beside the program: an alert with no title, which is
# named after the program.
xdotool key ctrl+h
alert="$(timeout 20 xdotool search --sync --onlyvisible --name '^varnel$' | head -n 1)" \
	|| fail "no alert named after the program"
sleep 0.5
check_dialog "$alert" "the alert"
xdotool windowfocus --sync "$alert" key Return
expect_focus "$main" "the main window after the alert"

xdotool key ctrl+q
for _ in $(seq 50); do
	if ! kill -0 "${pids[-1]}" 2>/dev/null; then
		if grep -q "X error" "$side/err"; then
			fail "$(cat "$side/err")"
		fi
		echo "PASS"
		exit 0
	fi
	sleep 0.1
done
fail "Ctrl+Q did not quit"
