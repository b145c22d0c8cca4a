#!/usr/bin/env bash
# The file list as a user meets it: the real program under Xvfb, started on
# a scratch folder, driven by xdotool and checked on the screen and in the
# file system.
#   tests/e2e/files.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_desktop files "$@"
work="$(mktemp -d /tmp/varnel-e2e-files-XXXXXX)"
folders+=("$work")
mkdir "$work/sub"
for name in a b c; do echo "$name" > "$work/$name.txt"; done
for i in $(seq -w 1 40); do : > "$work/sub/empty$i"; done

# Text files open in a handler of the test's own, as the desktop would.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cat > "$side/opener" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >> "$side/opened"
SCRIPT
chmod +x "$side/opener"
cat > "$XDG_DATA_HOME/applications/varnel-e2e-opener.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Opener
Exec=$side/opener %f
MimeType=text/plain;
DESKTOP
printf '[Default Applications]\ntext/plain=varnel-e2e-opener.desktop\n' \
	> "$XDG_CONFIG_HOME/mimeapps.list"

start_varnel "$work"

# The list's own origin on the screen.
origin_x=$((win_x + list_left))
origin_y=$((win_y + pane_y))
click_row() { # row, [button], [repeat]
	xdotool mousemove "$(list_x)" "$(list_y "$1")" click --repeat "${3:-1}" "${2:-1}"
	sleep 0.4
}
# Whether row i shows the selection band.
selected() { [[ "$(pixel $((origin_x + 400)) "$(list_y "$1")")" == "150,150,150" ]]; }
expect_selected() {
	for _ in $(seq 20); do
		selected "$1" && return 0
		sleep 0.1
	done
	fail "row $1 is not selected"
}

# The entries in the folder's own order, as the list shows them once read.
read_rows() { mapfile -t rows < <(entries "$work"); }
read_rows
row_of() {
	for i in "${!rows[@]}"; do
		[[ "${rows[$i]}" == "$1" ]] && { echo "$i"; return; }
	done
	fail "no row $1"
}

# The folder shows with its header, the first row selected.
expect_folder "$work"
expect_selected 0
[[ "$(pixel $((origin_x + 3)) $((origin_y + 22)))" == "0,0,0" ]] || fail "no header rule"
click_row 2
expect_selected 2
key Down
expect_selected 3
key Up Up
expect_selected 1
# F5 reads the folder again and selects the first row.
touch "$work/late"
key F5
expect_selected 0
read_rows

# Renamed in place: the row keeps its place.
renamed_row="$(row_of a.txt)"
click_row "$renamed_row"
rename_row renamed.txt "$renamed_row"
expect_entry "$work/renamed.txt"
[[ ! -e "$work/a.txt" ]] || fail "a.txt is still there"
rows[$renamed_row]=renamed.txt

# Moved to the trash from the row's popup menu, with its record.
click_row "$(row_of b.txt)" 3
key Down Down Down Return
expect_entry "$HOME/.local/share/Trash/files/b.txt"
grep -q "^Path=$work/b.txt$" "$HOME/.local/share/Trash/info/b.txt.trashinfo" \
	|| fail "no trash record for b.txt"
[[ ! -e "$work/b.txt" ]] || fail "b.txt is still there"
# The row left; the rows below it moved up.
trashed_row="$(row_of b.txt)"
rows=("${rows[@]:0:$trashed_row}" "${rows[@]:$((trashed_row + 1))}")

# A text file opens in the desktop's handler.
click_row "$(row_of c.txt)"
click_row "$(row_of c.txt)" 1 2
expect_entry "$side/opened"
grep -qx "$work/c.txt" "$side/opened" || fail "the handler got $(cat "$side/opened")"

# A folder opens in the tree, which then shows it.
click_row "$(row_of sub)"
click_row "$(row_of sub)" 1 2
expect_folder "$work/sub"
# Its rows fill more than the pane: Page Down scrolls the header away.
click_row 0
key Next
[[ "$(pixel $((origin_x + 3)) $((origin_y + 22)))" != "0,0,0" ]] \
	|| fail "Page Down left the header in view"
key Prior
[[ "$(pixel $((origin_x + 3)) $((origin_y + 22)))" == "0,0,0" ]] \
	|| fail "Page Up did not bring the header back"

# The keyboard alone: the Menu key opens the selected row's menu, whose
# Rename starts the editor; Backspace shows the parent folder and Alt+Left
# comes back, the list keeping the keys; typing finds a row, Delete trashes it.
key Menu
key Down Down Return
sleep 1
xdotool type --delay 50 by-menu
key Return
expect_entry "$work/sub/by-menu"
key BackSpace
expect_folder "$work"
key alt+Left
expect_folder "$work/sub"
xdotool type --delay 50 by-m
key Delete
expect_entry "$HOME/.local/share/Trash/files/by-menu"

# What another program makes in the folder shown comes by itself, without
# F5: typing its name finds its row, which Enter opens.
key BackSpace
expect_folder "$work"
echo elsewhere > "$work/zz-made-elsewhere.txt"
sleep 1
xdotool type --delay 50 zz-made
key Return
wait_for 'grep -qx "$work/zz-made-elsewhere.txt" "$side/opened"' \
	"the file made elsewhere has no row to open"
echo "PASS"
