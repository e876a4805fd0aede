#!/usr/bin/env bash
# Makes the Debian package of the build as `cpack` does for a release, and checks it as apt
# would see it: its name, its control fields (dependencies found from the binary, maintainer,
# description), its files, all under /usr; then unpacks it and starts the unpacked program on
# a real X server (Xvfb) until its window, with the application id as its window class, is up.
# Usage: package.sh BUILD_DIR APP_ID VERSION ICON_SIZES...
set -euo pipefail
build=$1 id=$2 version=$3
shift 3
sizes=("$@")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do [[ -s $f ]] && { echo "--- $f"; cat "$f"; }; done; exit 1; }
wait_for() {  # what, command...: the deadline only keeps a broken run from hanging
    local what=$1; shift
    for _ in $(seq 1 400); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    fail "gave up waiting for $what"
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || fail "cpack"
deb="$work/out/quorvel_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == quorvel && "$(field Version)" == "$version" ]] ||
    fail "control names $(field Package) $(field Version)"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ "$(field Description)" == "native desktop HTTP client"$'\n'* ]] || fail "Description: $(field Description)"
for library in libc6 libcurl4 libqt6core6 libqt6gui6 libqt6widgets6 libsodium23; do
    [[ ", $(field Depends)," == *", $library ("* ]] || fail "Depends lacks $library: $(field Depends)"
done
[[ "$(field Recommends)" == *qt6-wayland* ]] || fail "Recommends: $(field Recommends)"

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=(./usr/bin/quorvel "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
          "./usr/share/icons/hicolor/scalable/apps/$id.svg")
for size in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
expected=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$files" == "$expected" ]] || fail "package files:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"
if dpkg-deb --contents "$deb" | awk '{print $6}' | grep -qv '^\./usr/'; then
    fail "files outside /usr: $(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '^\./usr/')"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
pids+=($!)
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")" LOCALAPPDATA="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$root/usr/bin/quorvel" >"$work/run.log" 2>&1 &
app=$!
pids+=("$app")
has_window() { xdotool search --onlyvisible --class "^$id\$" | grep -q .; }
wait_for "a window of class $id" has_window
kill -0 "$app" 2>/dev/null || fail "the unpacked program ended"
[[ "$(xdotool search --onlyvisible --class "^$id\$" getwindowname)" == Quorvel ]] || fail "window title"
echo "package: $(basename "$deb"), $(wc -l <<<"$files") files under /usr, window up from the unpacked program"
