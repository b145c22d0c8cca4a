#!/usr/bin/env bash
# Varnel as a user installs it: cmake --install into a folder of its own,
# then the Debian package that cpack makes of the same build, which holds
# the program with its help page beside it, the desktop entry and the icons,
# and depends on the packages of every library the program loads. As root,
# the package is installed, run and removed again.
#   tests/e2e/package.sh BUILD_FOLDER VERSION
set -euo pipefail

source "$(dirname "$0")/session.sh"
build="$1"
version="$2"
side="$(mktemp -d /tmp/varnel-package-XXXXXX)"
folders+=("$side")

# The help page sits beside the executable that bin/varnel leads to: that
# is where the Help command looks.
cmake --install "$build" --prefix "$side/prefix" >"$side/install.log" \
	|| fail "cmake --install: $(cat "$side/install.log")"
program="$(readlink -f "$side/prefix/bin/varnel")"
[[ -x "$program" && -f "$(dirname "$program")/help.html" ]] \
	|| fail "no help page beside the installed $program"
[[ "$("$side/prefix/bin/varnel" --version)" == "Varnel $version" ]] \
	|| fail "the installed program says '$("$side/prefix/bin/varnel" --version)'"

(cd "$build" && cpack -G DEB -B "$side/deb") >"$side/cpack.log" 2>&1 \
	|| fail "cpack: $(cat "$side/cpack.log")"
deb="$(ls "$side"/deb/varnel_"$version"_*.deb)"

contents="$(dpkg-deb --contents "$deb")"
expected=(./usr/lib/varnel/varnel ./usr/lib/varnel/help.html
	"./usr/bin/varnel -> ../lib/varnel/varnel" ./usr/share/applications/varnel.desktop)
for size in 16 24 32 48 64 128 256; do
	expected+=("./usr/share/icons/hicolor/${size}x$size/apps/varnel.png")
done
for path in "${expected[@]}"; do
	grep -qE " ${path//./\\.}\$" <<<"$contents" || fail "the package lacks $path"
done

# Every library the program needs comes from a package it depends on.
depends="$(dpkg-deb --field "$deb" Depends)"
# The package names alone, between spaces.
names=" $(sed 's/ ([^)]*)//g; s/,//g' <<<"$depends") "
for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
	# awk reads to the end: leaving early would kill ldconfig with SIGPIPE,
	# which pipefail turns into a silent exit.
	path="$(ldconfig -p | awk -v name="$library" '$1 == name && !path { path = $NF } END { print path }')"
	[[ -n "$path" ]] || fail "$library is not on this machine"
	owner="$({ dpkg -S "$(readlink -f "$path")" || dpkg -S "$path"; } 2>/dev/null)" \
		|| fail "no package holds $path"
	owner="${owner%%:*}"
	[[ "$names" == *" $owner "* ]] \
		|| fail "$library comes from $owner, which the package does not depend on: $depends"
done
[[ "$names" == *" fonts-dejavu-core "* ]] || fail "no dependency on the fonts: $depends"

if [[ $(id -u) -ne 0 ]]; then
	echo "PASS (not root: the package was not installed)"
	exit 0
fi
if dpkg-query -W -f='${Status}' varnel 2>/dev/null | grep -q "install ok installed"; then
	echo "PASS (varnel is installed on this machine already: left alone)"
	exit 0
fi
trap 'dpkg --purge varnel >/dev/null 2>&1 || true; cleanup' EXIT
dpkg -i "$deb" >"$side/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$side/dpkg.log")"
[[ "$(/usr/bin/varnel --version)" == "Varnel $version" ]] \
	|| fail "the installed program says '$(/usr/bin/varnel --version)'"
[[ -f /usr/lib/varnel/help.html ]] || fail "no help page installed"
dpkg --purge varnel >"$side/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$side/dpkg.log")"
[[ ! -e /usr/bin/varnel && ! -e /usr/lib/varnel ]] || fail "the package left files behind"
echo "PASS"
