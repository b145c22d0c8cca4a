#!/usr/bin/env bash
# Copying, linking and emptying the trash as a user does them: the real
# program under Xvfb, folders dragged between rows of the tree with xdotool,
# checked by the windows on the screen and the file system.
#   tests/e2e/ops.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_desktop ops "$@"
trash="$XDG_DATA_HOME/Trash"
mkdir -p "$trash/files" "$trash/info"

# Five rows show below the work folder: its four folders, and the copy of
# src under dst.
make_work ops 5
mkdir -p "$work/src/inner" "$work/dst" "$work/other" "$work/large"
# Allocated, not sparse: copying it writes every byte.
fallocate -l 2G "$work/large/file"
for i in $(seq 3000); do echo "$i" > "$work/src/inner/file $i"; done
echo "tagged" > "$work/src/tagged"
python3 -c 'import os, sys; os.setxattr(sys.argv[1], "user.note", b"kept")' "$work/src/tagged"

start_varnel
# Drags the row at level 3 onto another one with the keys held.
drag_row() {
	click_tree 3 "$1"
	drag "$(tree_x 3)" "$(tree_y "$1")" "$(tree_x 3)" "$(tree_y "$2")" "$3"
}

# Notes every window on the screen, a window manager's frames' clients
# included, as "WIDTHxHEIGHT+X+Y +SCREENX+SCREENY", until stopped.
watch_windows() {
	while :; do
		# A moment without a match must not end the watch.
		xwininfo -root -tree | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+' \
			|| true
		sleep 0.02
	done >"$side/windows" 2>/dev/null &
	watcher=$!
}
stop_watching() { kill "$watcher" 2>/dev/null || true; wait "$watcher" 2>/dev/null || true; }

open_work
[[ -n "${OPS_SHOT:-}" ]] && import -window root "$OPS_SHOT"
src_row="$(work_tree_row src)"
dst_row="$(work_tree_row dst)"
other_row="$(work_tree_row other)"
large_row="$(work_tree_row large)"
varnel_pid="${pids[-1]}"

# A Control-drag copies the folder with its attributes; the progress window
# shows at a quarter of the main window meanwhile, then closes. Traced: no
# file is ever opened for writing through a name that may exist.
watch_windows
strace -f -qq -p "$varnel_pid" -e trace=open,openat,openat2,creat -o "$side/trace" &
tracer=$!
sleep 1
drag_row "$src_row" "$dst_row" ctrl
# Traced, and under ThreadSanitizer, the copy takes its time.
wait_for '[[ -e "$work/dst/src/inner/file 3000" && -e "$work/dst/src/tagged" ]]' \
	"the folder was not copied" 120
sleep 1
stop_watching
kill "$tracer"
wait "$tracer" 2>/dev/null || true
grep -q O_TMPFILE "$side/trace" || fail "the copy was not traced"
unsafe="$(grep -E 'O_CREAT' "$side/trace" | grep -v O_EXCL || true)"
[[ -z "$unsafe" ]] || fail "files opened with O_CREAT but not O_EXCL: $unsafe"
[[ "$(python3 -c 'import os, sys; print(os.getxattr(sys.argv[1], "user.note").decode())' \
	"$work/dst/src/tagged" 2>/dev/null)" == kept ]] \
	|| fail "the attribute did not come with the copy"
# The window's frame is 300 by 60 at (0.25 x 679, 0.25 x 450) in the tree,
# inside the border the modal look draws around it. A window manager puts
# its own frame there instead.
progress="$(awk -F'[x+ ]+' -v x=$((win_x + tree_pane_x + 169)) -v y=$((win_y + pane_y + 112)) -v wm="${2:-}" '
	{ b = ($1 - 301) / 2
	  if (b >= 0 && $2 - 61 == 2 * b && (wm != "" || ($5 + b == x && $6 + b == y))) {
		print $1 "x" $2; exit
	  } }' "$side/windows")"
[[ -n "$progress" ]] || fail "no 300 by 60 progress window at a quarter of the window: $(sort -u "$side/windows")"
# The copy's row now shows under dst, below which the rows move down one.
((src_row > dst_row)) && src_row=$((src_row + 1))
((other_row > dst_row)) && other_row=$((other_row + 1))
now="$(windows)"
grep -q "$progress" <<<"$now" && fail "the progress window stayed"

# The same drop again: the name is taken, a dialog asks; Escape cancels.
before="$(windows)"
drag_row "$src_row" "$dst_row" ctrl
wait_for '[[ "$(windows)" != "$before" ]]' "no dialog for the name clash"
xdotool key Escape
wait_for '[[ "$(windows)" == "$before" ]]' "the dialog did not close"
[[ ! -e "$work/dst/src/src" && ! -e "$work/dst/src copy 1" ]] || fail "the clash copied something"

# A copy stopped in the middle of a large file, by the window manager's
# close button (Alt+F4 under openbox) or by Escape: the program goes on, the
# file is not there under its name, and an alert says the copy is incomplete.
copying() {
	xwininfo -root -tree | awk '
		match($0, /[0-9]+x[0-9]+\+/) {
			split(substr($0, RSTART, RLENGTH - 1), size, "x"); b = (size[1] - 301) / 2
			if (b >= 0 && size[2] - 61 == 2 * b) { print $1; exit }
		}'
}
((large_row > dst_row)) && large_row=$((large_row + 1))
drag_row "$large_row" "$dst_row" ctrl
# The main window answers a click meanwhile: the tree shows another folder.
# Then the progress window gets the keyboard back, and is stopped.
wait_for '[[ -n "$(copying)" ]]' "no progress window for the large copy"
click_tree 3 "$other_row"
wait_for '[[ "$(xdotool getwindowname "$window")" == *"/other "* ]]' \
	"the window did not answer a click during the copy"
if [[ "${2:-}" == openbox ]]; then
	xdotool windowactivate --sync "$(copying)" key alt+F4
else
	xdotool windowfocus --sync "$(copying)" key Escape
fi
wait_for '[[ -z "$(copying)" ]]' "the progress window stayed"
kill -0 "$varnel_pid" || fail "closing the progress window ended the program"
[[ -d "$work/dst/large" && -z "$(ls -A "$work/dst/large")" ]] \
	|| fail "the stopped copy left $(ls -A "$work/dst/large")"
wait_for '(($(windows | wc -l) > $(wc -l <<<"$before")))' "no alert for the stopped copy"
xdotool key Return
wait_for '(($(windows | wc -l) == $(wc -l <<<"$before")))' "the alert for the stopped copy did not close"
((other_row > dst_row)) && other_row=$((other_row + 1))
((large_row > dst_row)) && large_row=$((large_row + 1))

# Control and Shift make a link to the folder.
drag_row "$other_row" "$dst_row" ctrl+shift
wait_for '[[ -L "$work/dst/other" ]]' "no link made"
[[ "$(readlink "$work/dst/other")" == "$work/other" ]] \
	|| fail "the link points at $(readlink "$work/dst/other")"

# Empty Trash, from the Files menu (its last item but Quit), empties the
# trash and its records.
empty_trash() {
	xdotool windowfocus --sync "$window"
	xdotool mousemove $((win_x + 15)) $((win_y + 10)) click 1
	sleep 0.5
	xdotool key Up Up Return
}
mkdir -p "$trash/files/F/G"
echo a > "$trash/files/F/a"
echo b > "$trash/files/F/G/b"
printf '[Trash Info]\nPath=/tmp/F\nDeletionDate=2026-01-01T00:00:00\n' >"$trash/info/F.trashinfo"
empty_trash
wait_for '[[ -z "$(ls -A "$trash/files")" && -z "$(ls -A "$trash/info")" ]]' \
	"the trash was not emptied"

# Escape stops it between two items (or before the first, while it counts):
# the trash is not emptied.
for i in $(seq 200); do
	mkdir "$trash/files/folder $i"
	for j in $(seq 100); do : >"$trash/files/folder $i/$j"; done
done
# Its progress window is 300 by 60 inside the border, as a copy's.
deleting() {
	xwininfo -root -tree | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' \
		| awk -F'[x+]' '{ b = ($1 - 301) / 2; if (b >= 0 && $2 - 61 == 2 * b) found = 1 }
			END { exit !found }'
}
empty_trash
wait_for deleting "no progress window for Empty Trash"
xdotool key Escape
wait_for '! deleting' "the progress window stayed"
left="$(find "$trash/files" | wc -l)"
((left > 1)) || fail "Escape did not stop Empty Trash"
echo "PASS"
