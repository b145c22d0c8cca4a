#!/usr/bin/env bash
# Drag and drop between Varnel and another program, a GTK window of the
# test's own (xdnd_peer.py), in both directions and with each action, on
# names with a space, "%", a new line and a byte that is not UTF-8.
#   tests/e2e/xdnd.sh PATH/TO/varnel [openbox]
set -euo pipefail

source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/drag.sh"
start_desktop xdnd "$1" "${2:-}" 1280x800
work="$(mktemp -d /tmp/varnel-e2e-xdnd-XXXXXX)"
folders+=("$work")
odd=$'odd name 100% \nend\xff'
mkdir -p "$work/shown/sub" "$work/from"
echo out > "$work/shown/out $odd"
for name in "a b.txt" "in $odd" "moved $odd" linked.txt; do
	echo "$name" > "$work/from/$name"
done
start_varnel "$work/shown"

# The peer's window is right of Varnel's; a point well inside it, with a
# window manager's frame or without.
peer_x=1040
peer_y=200
# The list's row of entry $1 of the folder shown, whose name may hold a
# new line.
row_y() {
	list_y "$(python3 -c 'import os, sys
names = [e.name for e in os.scandir(os.fsencode(sys.argv[1]))]
print(names.index(os.fsencode(sys.argv[2])))' "$work/shown" "$1")"
}
# Drags from a peer that offers $1 for the paths after it, to the point
# $2 $3 of Varnel's window.
drop_in() {
	local action="$1" x="$2" y="$3"
	shift 3
	start_peer "$side/source.log" source "$action" "$@" --at 900,100
	drag_from "$peer_x" "$peer_y" "$x" "$y"
	wait_for 'grep -q "^done" "$side/source.log"' "the $action drag never ended"
	kill "${pids[-1]}"
}
# Rows are found where the folder's order puts them once the list has
# read the folder again.
settle() { sleep 1.5; }

# A copy onto the list's empty space lands in the folder shown; the
# sources stay.
drop_in copy "$(list_x)" "$(list_y 8)" "$work/from/a b.txt" "$work/from/in $odd"
wait_for 'cmp -s "$work/from/in $odd" "$work/shown/in $odd" && [[ -f "$work/shown/a b.txt" ]]' \
	"the files dropped were not copied"
[[ -f "$work/from/a b.txt" && -f "$work/from/in $odd" ]] || fail "a copy took its sources"
settle

# A move proposed by the other program, onto a folder's row, moves.
drop_in move "$(list_x)" "$(row_y sub)" "$work/from/moved $odd"
wait_for '[[ -f "$work/shown/sub/moved $odd" && ! -e "$work/from/moved $odd" ]]' \
	"the file dropped was not moved into the folder"
settle

# A link proposed, onto the same row, links.
drop_in link "$(list_x)" "$(row_y sub)" "$work/from/linked.txt"
wait_for '[[ "$(readlink "$work/shown/sub/linked.txt")" == "$work/from/linked.txt" ]]' \
	"the file dropped was not linked"

# Rows dragged out: the other program gets their addresses byte for byte,
# with the action the keys ask for.
start_peer "$side/target.log" target "$side/dropped" --at 900,100
uri="file://$(python3 -c 'import os, sys, urllib.parse
print(urllib.parse.quote_from_bytes(os.fsencode(sys.argv[1]), safe="/"))' "$work/shown/out $odd")"
for keys in "" ctrl ctrl+shift shift; do
	case "$keys" in
		"" | ctrl) action=copy ;;
		ctrl+shift) action=link ;;
		shift) action=move ;;
	esac
	rm -f "$side/dropped"
	# A row is dragged once selected.
	xdotool mousemove "$(list_x)" "$(row_y "out $odd")" click 1
	sleep 0.8
	drag_from "$(list_x)" "$(row_y "out $odd")" "$peer_x" "$peer_y" "$keys"
	wait_file "$side/dropped"
	[[ "$(cat "$side/dropped")" == "$action"$'\n'"$uri" ]] \
		|| fail "the drag with \"$keys\" gave: $(cat -A "$side/dropped")"
done
# The other program only heard of a move: the file stays.
[[ -f "$work/shown/out $odd" ]] || fail "a drag out took its file"
echo PASS
