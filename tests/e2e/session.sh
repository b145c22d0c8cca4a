# Sourced by the end-to-end scripts: a private home and an X server of their
# own, gone with everything they started when the script ends.
#   start_session NAME   makes $side (a scratch folder holding the home),
#                        points HOME and the XDG folders there, and starts
#                        Xvfb on a free display, exported as DISPLAY, where
#                        programs draw at scale 1.
# Add the pids of programs to stop to pids, and folders to remove to folders.

pids=()
folders=()

# The programs go before the X server they show on.
cleanup() {
	for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
		kill "${pids[$i]}" 2>/dev/null || true
		wait "${pids[$i]}" 2>/dev/null || true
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
	Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$side/display" 2>/dev/null &
	pids+=($!)
	for _ in $(seq 100); do
		[[ -s "$side/display" ]] && break
		sleep 0.1
	done
	export DISPLAY=":$(head -n 1 "$side/display")"
}

# Starts openbox on the session's display and waits until it manages it.
start_window_manager() {
	openbox --sm-disable >/dev/null 2>&1 &
	pids+=($!)
	for _ in $(seq 100); do
		xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
		sleep 0.1
	done
	fail "openbox did not start"
}

# A pixel of the screen, as "r,g,b".
pixel() {
	import -window root "$side/screen.png"
	convert "$side/screen.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}

# Waits until the keyboard is on window $1 (named $2 in the failure).
expect_focus() {
	for _ in $(seq 50); do
		[[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
		sleep 0.1
	done
	fail "the keyboard is on '$(xdotool getwindowfocus getwindowname 2>/dev/null)', not on $2"
}
