# Sourced by the end-to-end scripts: a private home and an X server of their
# own, gone with everything they started when the script ends.
#   start_session NAME [WxH]   makes $side (a scratch folder holding the
#                        home), points HOME and the XDG folders there, and
#                        starts Xvfb (1024x768 unless told) on a free display,
#                        exported as DISPLAY, where programs draw at scale 1.
#   start_desktop NAME PROGRAM [openbox] [WxH]   the start of a script that
#                        drives Varnel: $program, the session, openbox when
#                        asked, and a Desktop folder in the home.
#   start_varnel [ARGS]  starts $program on it and waits for its window:
#                        $window, its top-left pixel at $win_x, $win_y.
# Add the pids of programs to stop to pids, folders to remove to folders and
# folders to unmount to mounts.

pids=()
folders=()
mounts=()

# The programs go before the X server they show on, the volumes mounted in
# the folders before the folders.
cleanup() {
	# A program asked to quit while it still works may ask the user first:
	# it gets five seconds.
	for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
		kill "${pids[$i]}" 2>/dev/null || true
		for _ in $(seq 50); do
			kill -0 "${pids[$i]}" 2>/dev/null || break
			sleep 0.1
		done
		kill -KILL "${pids[$i]}" 2>/dev/null || true
		wait "${pids[$i]}" 2>/dev/null || true
	done
	for mount in "${mounts[@]}"; do
		umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
	done
	rm -rf "${folders[@]}"
}
trap cleanup EXIT

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

start_session() {
	side="$(mktemp -d "/tmp/varnel-e2e-$1-XXXXXX")"
	folders+=("$side")
	export HOME="$side/home"
	export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
	export XDG_CACHE_HOME="$HOME/.cache"
	mkdir -p "$HOME"
	# Pixels are where the scripts expect them only at scale 1, whatever
	# the desktop the tests are started from asks for.
	unset VARNEL_SCALE GDK_SCALE
	Xvfb -displayfd 5 -screen 0 "${2:-1024x768}x24" -nolisten tcp 5>"$side/display" 2>/dev/null &
	pids+=($!)
	for _ in $(seq 100); do
		[[ -s "$side/display" ]] && break
		sleep 0.1
	done
	[[ -s "$side/display" ]] || fail "Xvfb did not start"
	export DISPLAY=":$(head -n 1 "$side/display")"
}

# Starts openbox on the session's display and waits until it manages it.
# If openbox quits before it manages the display, it is started again,
# twice at most, and what it said is shown when it never does.
start_window_manager() {
	local wm
	for _ in 1 2 3; do
		openbox --sm-disable >"$side/openbox.log" 2>&1 &
		wm=$!
		pids+=("$wm")
		for _ in $(seq 300); do
			xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
			kill -0 "$wm" 2>/dev/null || break
			sleep 0.1
		done
		kill -0 "$wm" 2>/dev/null && break
	done
	cat "$side/openbox.log" >&2
	fail "openbox did not start"
}

start_desktop() {
	program="$(realpath "$2")"
	start_session "$1" "${4:-}"
	[[ "${3:-}" == openbox ]] && start_window_manager
	mkdir -p "$HOME/Desktop"
}

# A pixel of the screen, as "r,g,b".
pixel() {
	import -window root "$side/screen.png"
	convert "$side/screen.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}

# Waits until the keyboard is on window $1 (named $2 in the failure).
expect_focus() {
	local id="$1"
	wait_for '[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]]' \
		"the keyboard never came to $2"
}

# Where window $1's top-left pixel is on the screen, in X and Y (xdotool
# counts a window manager's frame twice).
position() {
	local info
	info="$(xwininfo -id "$1")"
	X="$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")"
	Y="$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")"
}

start_varnel() {
	geometry
	VARNEL_BACKEND=sdl "$program" "$@" &
	pids+=($!)
	window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnel' | head -n 1)" \
		|| fail "no main window"
	xdotool windowfocus --sync "$window"
	sleep 0.5
	position "$window"
	win_x=$X
	win_y=$Y
}

# Waits until command $1 succeeds, or fails with message $2 after $3
# seconds (10 by default).
wait_for() {
	for _ in $(seq $((${3:-10} * 10))); do
		eval "$1" && return 0
		sleep 0.1
	done
	fail "$2"
}

title() { xdotool getwindowname "$window"; }
# Waits for the title that shows folder $1.
expect_folder() {
	local wanted="Varnel  (   $1   )"
	wait_for '[[ "$(title)" == "$wanted" ]]' "the title never became '$wanted'"
}
expect_entry() {
	local entry="$1"
	wait_for '[[ -e "$entry" || -L "$entry" ]]' "$entry is missing"
}
key() {
	xdotool windowfocus --sync "$window" key "$@"
	sleep 0.3
}

# The top-level windows on the screen, the menus' included.
windows() { xwininfo -root -children | grep -E '^ +0x' | sort; }

# The entries of folder $1 (only its folders with "dirs") in the file
# system's order, the order both panes list them in.
entries() {
	python3 -c '
import os, sys
for e in os.scandir(sys.argv[1]):
    if len(sys.argv) < 3 or e.is_dir(follow_symlinks=False): print(e.name)' "$@"
}
# The place of $2 among the entries of $1 (folders only with "dirs").
index_in() {
	local names i=0
	mapfile -t names < <(entries "$1" ${3:+dirs})
	for name in "${names[@]}"; do
		[[ "$name" == "$2" ]] && { echo "$i"; return; }
		i=$((i + 1))
	done
	fail "no $2 in $1"
}

# Where the panes and their rows lie in the large layout, as the program
# itself says: tree_* and files_* in each pane, the panes at tree_pane_x,
# list_left and pane_y in the window. A point on a row is a little into
# its name and 8 below its top.
geometry() { eval "$("$program" --print-geometry)"; }
tree_x() { echo $((win_x + tree_pane_x + tree_left + tree_indent * $1 + tree_text + 11)); }
tree_y() { echo $((win_y + pane_y + tree_top + tree_pitch * $1 + 8)); }
list_x() { echo $((win_x + list_left + files_text + 23)); }
list_y() { echo $((win_y + pane_y + files_top + files_pitch * $1 + 8)); }
click_tree() { # level, row
	xdotool mousemove "$(tree_x "$1")" "$(tree_y "$2")" click 1
	sleep 0.3
}
open_tree() { # level, row: its box
	xdotool mousemove "$((win_x + tree_pane_x + tree_left + tree_indent * $1 + tree_box))" \
		"$(tree_y "$2")" click 1
	sleep 0.5
}
# Renames the file list's selected row $2 to $1 in place. The letters are
# typed once the editor shows (the top left corner of its black frame, on
# the row's top edge where no name has ink): under load, letters typed
# before it opened went to the list.
rename_row() {
	# The condition runs inside wait_for, whose own $2 is its message.
	local row="$2"
	key ctrl+r
	wait_for '[[ "$(pixel $((win_x + list_left + files_text)) $(($(list_y "$row") - 8)))" == 0,0,0 ]]' \
		"the rename editor never opened on row $row"
	xdotool type --delay 50 "$1"
	key Return
}

click_list() { # row, [button]
	xdotool mousemove "$(list_x)" "$(list_y "$1")" click "${2:-1}"
	sleep 0.4
}

# Drags from ($1, $2), a row already selected, to ($3, $4) with the keys
# $5 held (none when empty).
drag() {
	xdotool windowfocus --sync "$window"
	# Past the double-click time, so that the press starts a drag.
	sleep 0.8
	[[ -n "${5:-}" ]] && xdotool keydown "$5"
	xdotool mousemove "$1" "$2" mousedown 1
	sleep 0.5
	xdotool mousemove "$1" "$(($2 + 7))"
	sleep 0.2
	xdotool mousemove "$3" "$4"
	sleep 0.5
	xdotool mouseup 1
	[[ -n "${5:-}" ]] && xdotool keyup "$5"
	sleep 0.3
}

# A scratch folder in /tmp early enough among its folders for rows of its
# own to show below it in the tree, /tmp open, without scrolling (20 rows
# fit): $work, and its row $work_row.
make_work() {
	local tmp_row candidate row
	tmp_row=$(($(index_in / tmp dirs) + 1))
	for _ in $(seq 400); do
		candidate="$(mktemp -d "/tmp/varnel-e2e-$1-work-XXXXXX")"
		row=$((tmp_row + 1 + $(index_in /tmp "$(basename "$candidate")" dirs)))
		if ((row + ${2:-3} <= 19)); then
			work="$candidate"
			work_row=$row
			folders+=("$work")
			return
		fi
		rmdir "$candidate"
	done
	fail "no work folder early enough in /tmp"
}
# The tree's rows down to $work: /tmp opened, then $work selected and
# opened. Folders that others make in /tmp meanwhile may come before it:
# its row is found by walking down to it.
open_work() {
	local tmp_row shown
	tmp_row=$(($(index_in / tmp dirs) + 1))
	open_tree 1 "$tmp_row"
	click_tree 1 "$tmp_row"
	expect_folder /tmp
	work_row=$tmp_row
	while [[ "$(title)" != "Varnel  (   $work   )" ]]; do
		((work_row < 19)) || fail "$work is not in view below /tmp"
		shown="$(title)"
		xdotool key Down
		wait_for '[[ "$(title)" != "$shown" ]]' "Down did not move from $shown"
		work_row=$((work_row + 1))
	done
	open_tree 2 "$work_row"
}
# The tree row of folder $1 of $work, once open.
work_tree_row() { echo $((work_row + 1 + $(index_in "$work" "$1" dirs))); }
