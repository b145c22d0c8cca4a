#!/usr/bin/env bash
# Files and folders carried between the two panes as a user does it: rows of
# the file list dragged onto folders of the tree with and without the
# modifier keys, a name that is taken, folders moved within the tree, the
# trash from either pane, a new folder, several rows selected at once, and
# files copied and pasted through the clipboard with another X client,
# checked in the file system.
#   tests/e2e/journeys.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_desktop journeys "$@"
trash="$XDG_DATA_HOME/Trash"

make_work journeys 4
mkdir -p "$work/dst" "$work/old" "$work/mover"
echo inside > "$work/mover/inside.txt"
for name in note copy link clash bin m1 m2 m3 m4; do echo "$name" > "$work/$name.txt"; done
echo theirs > "$work/dst/clash.txt"
for name in p1 p2 p3; do echo "$name" > "$work/dst/$name.txt"; done

start_varnel
open_work
click_tree 2 "$work_row"
expect_folder "$work"
dst_row="$(work_tree_row dst)"

# Drags the file list's row of $1 onto dst's row in the tree.
drop_on_dst() {
	local row
	row="$(index_in "$work" "$1")"
	click_list "$row"
	drag "$(list_x)" "$(list_y "$row")" "$(tree_x 3)" "$(tree_y "$dst_row")" "${2:-}"
}
# Whether $1 went to the trash from $work, with its record.
trashed() {
	[[ -e "$trash/files/$1" && ! -e "$work/$1" ]] \
		&& grep -qx "Path=$work/$1" "$trash/info/$1.trashinfo" 2>/dev/null
}

# A plain drag moves, Control copies, Control and Shift link.
drop_on_dst note.txt
wait_for '[[ -e "$work/dst/note.txt" && ! -e "$work/note.txt" ]]' "note.txt was not moved"
drop_on_dst copy.txt ctrl
wait_for '[[ -e "$work/dst/copy.txt" ]]' "copy.txt was not copied"
cmp -s "$work/copy.txt" "$work/dst/copy.txt" || fail "the copy differs"
drop_on_dst link.txt ctrl+shift
wait_for '[[ -L "$work/dst/link.txt" ]]' "no link to link.txt"
[[ "$(readlink "$work/dst/link.txt")" == "$work/link.txt" && -e "$work/link.txt" ]] \
	|| fail "the link points at $(readlink "$work/dst/link.txt")"

# A name that is taken there: the dialog asks. Escape cancels and both
# files stay as they were; Enter keeps both, the one moved under a free name.
before="$(windows)"
drop_on_dst clash.txt
wait_for '[[ "$(windows)" != "$before" ]]' "no dialog for the name clash"
xdotool key Escape
wait_for '[[ "$(windows)" == "$before" ]]' "the dialog did not close"
[[ "$(cat "$work/dst/clash.txt")" == theirs && "$(cat "$work/clash.txt")" == clash ]] \
	|| fail "the clash changed a file"
drop_on_dst clash.txt
wait_for '[[ "$(windows)" != "$before" ]]' "no dialog for the name clash"
xdotool key Return
wait_for '[[ "$(cat "$work/dst/clash.txt copy 1" 2>/dev/null)" == clash && ! -e "$work/clash.txt" ]]' \
	"Keep both did not move clash.txt under a free name"
[[ "$(cat "$work/dst/clash.txt")" == theirs ]] || fail "Keep both changed the file there"

# Move to trash from the file list.
click_list "$(index_in "$work" bin.txt)"
key ctrl+t
wait_for 'trashed bin.txt' "bin.txt was not moved to the trash with its record"

# Move to trash from the tree.
click_tree 3 "$(work_tree_row old)"
expect_folder "$work/old"
key ctrl+t
wait_for 'trashed old' "old was not moved to the trash with its record"

# A folder dragged onto another in the tree moves there.
click_tree 3 "$(work_tree_row mover)"
drag "$(tree_x 3)" "$(tree_y "$(work_tree_row mover)")" "$(tree_x 3)" "$(tree_y "$(work_tree_row dst)")"
wait_for '[[ -e "$work/dst/mover/inside.txt" && ! -e "$work/mover" ]]' "mover was not moved"

# A new folder from the file list lands in the folder it shows.
click_tree 2 "$work_row"
expect_folder "$work"
click_list 0
key ctrl+n
expect_entry "$work/New Folder"
key Escape

# Control+click adds a row to the selection: Delete trashes both, a drag of
# either onto the list's folder row carries both.
ctrl_click_list() {
	xdotool windowfocus --sync "$window" keydown ctrl
	click_list "$(index_in "$work" "$1")"
	xdotool keyup ctrl
}
click_list "$(index_in "$work" m1.txt)"
ctrl_click_list m3.txt
key Delete
wait_for 'trashed m1.txt && trashed m3.txt' "m1.txt and m3.txt were not both trashed"
[[ -e "$work/m2.txt" ]] || fail "m2.txt went to the trash too"
click_list "$(index_in "$work" m2.txt)"
ctrl_click_list m4.txt
drag "$(list_x)" "$(list_y "$(index_in "$work" m2.txt)")" "$(list_x)" \
	"$(list_y "$(index_in "$work" dst)")"
wait_for '[[ -e "$work/dst/m2.txt" && -e "$work/dst/m4.txt" && ! -e "$work/m4.txt" ]]' \
	"m2.txt and m4.txt were not both moved"

# A copy made here is read by another X client in the formats file managers
# use; files another client offers (with a trailing line end, or CRLF) are
# pasted into the folder shown.
clip() { xclip -selection clipboard -o -t "$1" 2>/dev/null; }
click_list "$(index_in "$work" link.txt)"
key ctrl+c
copied=$'copy\n'"file://$work/link.txt"
wait_for '[[ "$(clip x-special/gnome-copied-files)" == "$copied" ]]' \
	"the copy is not on the clipboard"
[[ "$(clip UTF8_STRING)" == "$work/link.txt" && "$(clip text/uri-list)" == "file://$work/link.txt"$'\r' ]] \
	|| fail "the clipboard's text is $(clip UTF8_STRING | od -c)"
offer() { # type, bytes
	offered="$1"
	printf '%b' "$2" | xclip -quiet -selection clipboard -i -t "$1" 2>/dev/null &
	wait_for '[[ "$(clip TARGETS)" == *"$offered"* ]]' "xclip does not offer $1"
}
offer x-special/gnome-copied-files "copy\nfile://$work/dst/p1.txt\n"
key ctrl+v
wait_for '[[ "$(cat "$work/p1.txt" 2>/dev/null)" == p1 ]]' "p1.txt was not pasted"
offer text/uri-list "file://$work/dst/p2.txt\r\n"
key ctrl+v
wait_for '[[ "$(cat "$work/p2.txt" 2>/dev/null)" == p2 && -e "$work/dst/p2.txt" ]]' \
	"p2.txt was not pasted"
# A cut another client offers is moved, and the clipboard is emptied then,
# as file managers do: the client no longer holds it.
offer x-special/gnome-copied-files "cut\nfile://$work/dst/p3.txt"
key ctrl+v
wait_for '[[ "$(cat "$work/p3.txt" 2>/dev/null)" == p3 && ! -e "$work/dst/p3.txt" ]]' \
	"p3.txt was not moved"
wait_for '[[ "$(clip TARGETS)" != *gnome* ]]' "the clipboard still holds the cut"
echo "PASS"
