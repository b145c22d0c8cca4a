#!/usr/bin/env bash
# The folder tree as a user meets it: the real program under Xvfb on the
# machine's own volumes, driven by xdotool and checked by the window title
# and the file system.
#   tests/e2e/tree.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
start_desktop tree "$@"
# The folder the test works in holds only target.
scratch="$(mktemp -d /tmp/varnel-e2e-XXXXXX)"
folders+=("$scratch")
target="$scratch/target"
mkdir -p "$target"

start_varnel

# Rows of level 1: their labels and their boxes.
label_of() { click_tree 1 "$1"; }
box_of() { open_tree 1 "$1"; }

mapfile -t roots < <(entries / dirs)
(( ${#roots[@]} >= 3 )) || fail "fewer than three folders in /"
row_of() {
	for i in "${!roots[@]}"; do
		[[ "${roots[$i]}" == "$1" ]] && { echo $((i + 1)); return; }
	done
	fail "no folder $1 in /"
}

# The boot volume first, selected and expanded, its folders in order.
expect_folder /
key Down
expect_folder "/${roots[0]}"
key Down
expect_folder "/${roots[1]}"
key Up
expect_folder "/${roots[0]}"
label_of 3
expect_folder "/${roots[2]}"

# A box expands without selecting; the first subfolder follows its row.
usr="$(row_of usr)"
box_of "$usr"
expect_folder "/${roots[2]}"
label_of "$usr"
expect_folder /usr
first_in_usr="$(python3 -c '
import os
print(next(e.name for e in os.scandir("/usr") if e.is_dir(follow_symlinks=False)))')"
key Down
expect_folder "/usr/$first_in_usr"
key Up Left

# Down to the scratch folder, as a user would: open /tmp, then step.
label_of "$(row_of tmp)"
expect_folder /tmp
key Right
for _ in $(seq 2000); do
	key Down
	case "$(title)" in
		"Varnel  (   $scratch   )") break ;;
		"Varnel  (   /tmp/"*) ;;
		*) fail "left /tmp before reaching $scratch" ;;
	esac
done
expect_folder "$scratch"
key Right Down
expect_folder "$target"

# New Folder, then the editor gives it its name; Escape keeps the first one.
key ctrl+n
expect_entry "$target/New Folder"
xdotool windowfocus --sync "$window" type --delay 50 "Renamed"
key Return
expect_entry "$target/Renamed"
[[ ! -e "$target/New Folder" ]] || fail "New Folder was not renamed"
# The editor took the focus with it; a click left of the rows gives it back.
xdotool mousemove $((win_x + 3)) "$(tree_y 0)" click 1
key ctrl+n
expect_entry "$target/New Folder"
key Escape
sleep 0.5
[[ -e "$target/New Folder" && ! -e "$target/New Folder 2" ]] \
	|| fail "Escape changed the new folder"
echo "PASS"
