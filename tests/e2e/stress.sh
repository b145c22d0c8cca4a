#!/usr/bin/env bash
# The kit's own windows (drag images, menus, alerts) come and go on a real
# display while threads post, with the SDL backend under Xvfb: the demo of
# StressDemo.cpp must finish its rounds with no X error reported. A stray X
# error is reported and survived (XErrorDemo.cpp).
#   tests/e2e/stress.sh PATH/TO/stress_demo PATH/TO/x_error_demo
set -euo pipefail

program="$(realpath "$1")"
x_error="$(realpath "$2")"
source "$(dirname "$0")/session.sh"
start_session stress

status=0
VARNEL_BACKEND=sdl timeout 300 "$program" 150 >"$side/out" 2>"$side/err" || status=$?
[[ $status -eq 0 ]] || fail "the demo ended with $status: $(cat "$side/out" "$side/err")"
if grep -q "X error" "$side/err"; then
	fail "$(cat "$side/err")"
fi
cat "$side/out"

status=0
VARNEL_BACKEND=sdl timeout 60 "$x_error" >"$side/out" 2>"$side/err" || status=$?
[[ $status -eq 0 && "$(cat "$side/out")" == alive ]] \
	|| fail "a stray X error ended the program with $status: $(cat "$side/err")"
grep -q "X error: BadWindow" "$side/err" || fail "the X error went unreported"
