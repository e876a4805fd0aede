#!/usr/bin/env bash
# Takes the README's pictures of the real program on Xvfb, in the light and the dark theme:
# the main window showing a JSON response, and the history window with a search typed.
# Writes docs/main-window.png, docs/main-window-dark.png, docs/history-window.png and
# docs/history-window-dark.png.
# Usage: tools/readme_pictures.sh [BUILD_DIR]   (default build/dev, built with its tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
quorvel=$build/src/quorvel
grab=$build/tests/app/quorvel_screen_grab
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
wait_for() {  # what, command...
    local what=$1; shift
    for _ in $(seq 1 400); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    echo "gave up waiting for $what" >&2
    exit 1
}
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [[ -n "$(window_id "$1")" ]]; }
sends() { grep -c '"status":' "$LOCALAPPDATA/Quorvel/history.jsonl" 2>/dev/null; }
has_sends() { [[ "$(sends)" == "$1" ]]; }

/usr/bin/python3 tests/request/servers/httpbin_server.py >"$work/port" 2>/dev/null &
pids+=($!)
wait_for "httpbin" test -s "$work/port"
server="http://127.0.0.1:$(head -1 "$work/port")"

pictures() {  # theme (light or dark), picture name suffix
    local theme=$1 suffix=$2 run="$work/$1"
    mkdir -p "$run/data/Quorvel"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 &
    pids+=($!)
    wait_for "the X server" test -s "$run/display"
    export DISPLAY=":$(cat "$run/display")" LOCALAPPDATA="$run/data" XDG_CONFIG_HOME="$run/config"
    printf '{\n  "left": 0,\n  "top": 0,\n  "width": 1200,\n  "height": 820,\n  "maximized": false\n}' \
        >"$LOCALAPPDATA/Quorvel/window.json"
    local theme_variable=()
    [[ $theme == dark ]] && theme_variable=(GTK_THEME=Adwaita:dark)
    env -u QT_QPA_PLATFORM "${theme_variable[@]}" "$quorvel" 2>"$run/err" &
    pids+=($!)
    wait_for "the main window" has_window '^Quorvel$'
    # Four sends typed into the URL box, which has the keyboard focus; the last one is shown.
    local n=0
    for path in "/status/404" "/headers" "/get?page=1" "/get?page=2&sort=name"; do
        xdotool key ctrl+a
        xdotool type --delay 2 "$server$path"
        xdotool key Return
        n=$((n + 1))
        wait_for "send $n" has_sends "$n"
    done
    sleep 0.5
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$grab" "docs/main-window$suffix.png" \
        "$(window_id '^Quorvel$')"
    # History by the keyboard: Tab to the History button (after Send and Favorite), Space.
    xdotool key Tab Tab Tab space
    wait_for "the history window" has_window '^History and favorites$'
    sleep 0.3
    xdotool mousemove --window "$(window_id '^History and favorites$')" 400 78 click 1
    xdotool type --delay 2 "get?page"
    sleep 0.5
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb "$grab" "docs/history-window$suffix.png" \
        "$(window_id '^History and favorites$')"
}

pictures light ""
pictures dark "-dark"
echo "docs/main-window.png, docs/main-window-dark.png, docs/history-window.png, docs/history-window-dark.png"
