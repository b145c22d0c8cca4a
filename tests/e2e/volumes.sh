#!/usr/bin/env bash
# Volumes mounted and unmounted while the program runs: loop images made for
# the test, a writable one and a read-only one, whose rows come and go in the
# tree; files cut elsewhere move onto the writable one, or stay whole when
# it is full; the read-only one's rows grey Rename and Move to trash. Needs
# root and a loop device, else it is skipped.
#   tests/e2e/volumes.sh PATH/TO/varnel [openbox]
set -euo pipefail

if [[ "$(id -u)" != 0 ]] || ! losetup -f >/dev/null 2>&1; then
	echo "SKIP: mounting loop images needs root and a free loop device"
	exit 77
fi
program="$(realpath "$1")"
source "$(dirname "$0")/session.sh"
start_session volumes
[[ "${2:-}" == openbox ]] && start_window_manager
mkdir -p "$HOME/Desktop"

# An ext4 image $1.img holding the file $2, and a folder to mount it on.
make_volume() {
	mkdir -p "$side/$1-content" "$side/$1"
	echo "$1" > "$side/$1-content/$2"
	truncate -s 8M "$side/$1.img"
	mkfs.ext4 -q -F -d "$side/$1-content" "$side/$1.img"
}
make_volume writable onvol.txt
make_volume locked locked.txt

# Walks down the tree until volume $1's row is selected: the last row, once
# its mount is heard of.
select_volume() {
	for _ in $(seq 40); do
		key Down
		[[ "$(title)" == "Varnel  (   $1   )" ]] && return 0
	done
	fail "no row for $1, the title is '$(title)'"
}

# Opens the menu that a click of button $3 at ($1, $2) shows and tells, item
# by item down the menu, whether it is enabled (1) or greyed (0): an item's
# label is black, or grey when disabled.
menu_items() {
	local before menu
	before="$(windows)"
	xdotool mousemove "$1" "$2" click "$3"
	wait_for '[[ "$(windows)" != "$before" ]]' "no menu opened"
	menu="$(comm -13 <(echo "$before") <(windows) | awk 'NR == 1 { print $1 }')"
	# Away from the items, so that none is highlighted.
	xdotool mousemove 0 0
	sleep 0.3
	import -window "$menu" "$side/menu.png"
	xdotool key Escape
	wait_for '[[ "$(windows)" == "$before" ]]' "the menu did not close"
	convert "$side/menu.png" -colorspace gray -depth 8 gray:- | python3 -c '
import sys
width = int(sys.argv[1])
data = sys.stdin.buffer.read()
rows = [data[i:i + width][4:-4] for i in range(0, len(data), width)]
bands, band = [], None
for row in rows:
    if min(row) < 175:
        band = band or []
        band.append(min(row))
    elif band is not None:
        bands.append(band)
        band = None
# Separators are lines; labels are taller.
print(" ".join("1" if min(b) < 64 else "0" for b in bands if len(b) >= 4))' \
		"$(identify -format %w "$side/menu.png")"
}

start_varnel
expect_folder /
# The boot volume folded: the other volumes follow its row.
key Left

# A writable volume mounted now shows in the tree and the list; a new folder
# made on it is on its file system once it is unmounted, and its row goes.
mount -o loop "$side/writable.img" "$side/writable"
mounts+=("$side/writable")
select_volume "$side/writable"
read -ra items <<<"$(menu_items "$(list_x)" "$(list_y "$(index_in "$side/writable" onvol.txt)")" 3)"
[[ "${items[*]:0:3}" == "1 1 1" ]] || fail "a writable file's menu items are ${items[*]}"
key ctrl+n
expect_entry "$side/writable/New Folder"
key Escape

# Files cut in another program and pasted on the volume are moved there
# from the boot volume: copied, then removed. One too large for the volume
# stays where it was, whole, and nothing of it is left on the volume.
mkdir -p "$side/cut/moved"
echo one > "$side/cut/moved/one"
head -c 12M /dev/urandom > "$side/cut/big"
paste_cut() {
	printf 'cut\nfile://%s' "$1" | xclip -quiet -selection clipboard -i \
		-t x-special/gnome-copied-files 2>/dev/null &
	wait_for '[[ "$(xclip -selection clipboard -o -t TARGETS 2>/dev/null)" == *gnome-copied* ]]' \
		"xclip does not offer $1"
	key ctrl+v
}
paste_cut "$side/cut/moved"
wait_for '[[ ! -e "$side/cut/moved" ]]' "the cut folder was not moved"
[[ "$(cat "$side/writable/moved/one")" == one ]] || fail "the moved folder lost its file"
before="$(windows)"
paste_cut "$side/cut/big"
wait_for '(($(windows | wc -l) > $(wc -l <<<"$before")))' "no alert for a volume too full"
[[ "$(stat -c %s "$side/cut/big")" == 12582912 ]] || fail "the source of a failed move changed"
[[ ! -e "$side/writable/big" ]] || fail "a cut-short copy was left on the full volume"
shown="$(windows | wc -l)"
xdotool key Return
wait_for '(($(windows | wc -l) < shown))' "the alert did not close"
wait_for 'umount "$side/writable" 2>/dev/null' "the volume stays busy"
expect_folder /
debugfs -R 'stat "/New Folder"' "$side/writable.img" 2>/dev/null | grep -q 'Type: directory' \
	|| fail "New Folder is not on the volume"

# A read-only one: its file's menu and the Files menu grey Rename and Move
# to trash.
mount -o loop,ro "$side/locked.img" "$side/locked"
mounts+=("$side/locked")
select_volume "$side/locked"
row="$(index_in "$side/locked" locked.txt)"
read -ra items <<<"$(menu_items "$(list_x)" "$(list_y "$row")" 3)"
[[ "${items[*]:0:3}" == "1 0 0" ]] || fail "a read-only file's menu items are ${items[*]}"
click_list "$row"
read -ra items <<<"$(menu_items $((win_x + 15)) $((win_y + 10)) 1)"
[[ "${items[*]:0:3}" == "1 0 0" ]] || fail "the Files menu's items are ${items[*]} on a read-only file"
echo "PASS"
