#!/usr/bin/env bash
# The program on a 640 by 480 screen, where it takes its small layout: the
# window's size and place, the file list's frame where the layout puts it,
# and its rows answering clicks there, checked in the file system.
#   tests/e2e/small.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_desktop small "$1" "${2:-}" 640x480
work="$(mktemp -d /tmp/varnel-e2e-small-XXXXXX)"
folders+=("$work")
mkdir "$work/sub"
echo a > "$work/a.txt"

start_varnel "$work"
expect_folder "$work"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "${WIDTH}x$HEIGHT" == 580x401 ]] || fail "the window is ${WIDTH}x$HEIGHT, not 580x401"
if [[ "${2:-}" != openbox ]]; then
	[[ "$win_x,$win_y" == 40,40 ]] || fail "the window is at $win_x,$win_y, not 40,40"
fi

# The file list's frame starts at 186, where the large layout has the
# tree's scroll bar; focused, it is green.
list_left=187
a_row="$(index_in "$work" a.txt)"
click_list "$a_row"
wait_for '[[ "$(pixel $((win_x + 186)) $((win_y + 100)))" == "0,120,80" ]]' \
	"no focused file list frame at 186: $(pixel $((win_x + 186)) $((win_y + 100)))"

# Renamed in place, then a folder opened from the list gets a new folder.
rename_row renamed.txt "$a_row"
expect_entry "$work/renamed.txt"
[[ ! -e "$work/a.txt" ]] || fail "a.txt is still there"
# F5 reads the folder again, in its new order.
key F5
row="$(index_in "$work" sub)"
click_list "$row"
xdotool click --repeat 2 1
expect_folder "$work/sub"
click_list 0
key ctrl+n
expect_entry "$work/sub/New Folder"
echo "PASS"
