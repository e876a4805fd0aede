#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user and checks
# what a desktop needs of it: exactly the program, its launcher entry, its icon in every size
# and its AppStream description; the entry and the description pass the freedesktop and
# AppStream validators; the icon images have the sizes their folders promise; the entry names
# the icon and the window class by the one application id.
# Usage: installed_files.sh BUILD_DIR APP_ID ICON_SIZES...
set -euo pipefail
build=$1 id=$2
shift 2
sizes=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

expected=(bin/quorvel "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          "share/icons/hicolor/scalable/apps/$id.svg")
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort) ||
    fail "the installed files differ from the expected list (< expected, > installed)"
[[ -x "$prefix/bin/quorvel" ]] || fail "bin/quorvel is not executable"

# A PNG's width and height are the two big-endian words after its signature and IHDR header.
for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
assert d[:8]==b"\x89PNG\r\n\x1a\n" and d[12:16]==b"IHDR", "not a PNG"
print(*struct.unpack(">II", d[16:24]))' "$png") || fail "$png is not a PNG"
    [[ "$width $height" == "$size $size" ]] || fail "$png is ${width}x$height"
done

desktop="$prefix/share/applications/$id.desktop"
# Hints are advice (two main categories are wanted here); warnings and errors fail.
desktop-file-validate "$desktop" >"$work/dfv.log" 2>&1 || { cat "$work/dfv.log"; fail "desktop-file-validate"; }
if grep -v ': hint: ' "$work/dfv.log" | grep -q .; then cat "$work/dfv.log"; fail "desktop-file-validate warned"; fi
key() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(key Icon)" == "$id" ]] || fail "Icon=$(key Icon), expected $id"
[[ "$(key StartupWMClass)" == "$id" ]] || fail "StartupWMClass=$(key StartupWMClass), expected $id"
[[ "$(key Exec)" == quorvel ]] || fail "Exec=$(key Exec)"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
# The whole tree: the description's launchable entry and icon are where it says.
appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }
echo "installed: program, launcher entry, ${#sizes[@]} icon sizes and the scalable icon, AppStream description; all valid"
