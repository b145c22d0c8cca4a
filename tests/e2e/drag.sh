# Sourced after session.sh by the scripts that drag between Varnel and
# another program (tests/e2e/xdnd_peer.py).
#   start_peer LOG ARGS...   starts the peer with ARGS, what it prints going
#                        to LOG, and waits until its window shows.
#   drag_from X1 Y1 X2 Y2 [KEYS]   drags with button 1 from (X1, Y1) to
#                        (X2, Y2), KEYS (ctrl, ctrl+shift) held throughout.
#   wait_file FILE [SECONDS]   waits until FILE has something in it (20 s
#                        unless told).

peer="$(dirname "${BASH_SOURCE[0]}")/xdnd_peer.py"

start_peer() {
	local log="$1"
	shift
	"$peer" "$@" >"$log" &
	pids+=($!)
	wait_for 'grep -qx ready "$log"' "the peer never showed its window ($*)"
}

drag_from() {
	local keys="${5:-}" i
	[[ -n "$keys" ]] && xdotool keydown "$keys"
	xdotool mousemove "$1" "$2"
	sleep 0.2
	xdotool mousedown 1
	sleep 0.3
	# Small steps: a drag starts only past a threshold, and an XDND source
	# waits for each position's answer before it sends the next.
	for i in $(seq 10); do
		xdotool mousemove $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
		sleep 0.1
	done
	sleep 0.5
	xdotool mouseup 1
	sleep 0.3
	[[ -n "$keys" ]] && xdotool keyup "$keys"
	return 0
}

wait_file() {
	local file="$1"
	wait_for '[[ -s "$file" ]]' "$file never came" "${2:-20}"
}
