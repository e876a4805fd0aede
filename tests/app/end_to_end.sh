#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager), driven with xdotool: type a URL
# into the focused URL box, press Enter, find the send in history.jsonl; close through
# File > Exit and find the placement in window.json; start again and find the window where it
# was left, twice, and the third time find the send in the history window and send it again;
# save a favorite; and start once more with arguments, which change nothing.
# Usage: end_to_end.sh QUORVEL HTTPBIN_SERVER_SCRIPT
set -euo pipefail
quorvel=$1
httpbin=$2
source "$(dirname "$0")/x_session.sh"

fail() { echo "FAIL: $*"; for f in "$work"/run*.err; do [[ -f $f ]] && { echo "--- $f"; cat "$f"; }; done; exit 1; }

start_x_server

/usr/bin/python3 "$httpbin" >"$work/httpbin.port" 2>"$work/httpbin.log" &
pids+=($!)
wait_for "httpbin" test -s "$work/httpbin.port"
url="http://127.0.0.1:$(head -1 "$work/httpbin.port")/get?from=xdotool"

export LOCALAPPDATA="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY
state="$LOCALAPPDATA/Quorvel/window.json"

window_id() { xdotool search --onlyvisible --name '^Quorvel$' | head -1; }
has_window() { [[ -n "$(window_id)" ]]; }
start() {  # run number, then arguments for the program
    local run=$1
    shift
    "$quorvel" "$@" >"$work/run$run.out" 2>"$work/run$run.err" &
    app=$!
    pids+=("$app")
    wait_for "the main window" has_window
    wid=$(window_id)
}
geometry() { xdotool getwindowgeometry "$wid" | awk '/Position/ {print $2} /Geometry/ {print $2}' | paste -sd' '; }
# File > Exit with the mouse and the keyboard, then the program's exit status. Exit is counted
# from the top, where the items stay put: New request, Duplicate request, Close request, then
# Exit (the three other close commands are off with one tab, and the keys pass over them).
quit() {
    xdotool mousemove --window "$wid" 18 12 click 1
    sleep 0.2
    xdotool key Down Down Down Down Return
    local status=0
    wait "$app" || status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after File > Exit"
}
has_send() { grep -F "\"url\":\"$url\"" "$LOCALAPPDATA/Quorvel/history.jsonl" | grep -q '"status":200'; }

# First start: no saved placement, so maximized; keyboard focus is in the URL box. The window
# carries the program icon in its sizes (Qt hands X11 those up to 128 pixels).
start 1
icons=$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]*' | grep -o '[0-9]*' | paste -sd' ')
[[ "$icons" == "16 20 24 32 40 48 64 96 128" ]] || fail "window icon sizes: $icons"
xdotool mousemove --window "$wid" 600 400
xdotool type --delay 2 "$url"
xdotool key Return
wait_for "the send in history.jsonl" has_send
quit
grep -q '"maximized": true' "$state" || fail "window.json after the first run: $(cat "$state")"

# A saved normal placement is where the window opens; moved and resized, it is saved again.
printf '{\n  "left": 100,\n  "top": 80,\n  "width": 900,\n  "height": 700,\n  "maximized": false\n}' >"$state"
start 2
[[ "$(geometry)" == "100,80 900x700" ]] || fail "second start at $(geometry)"
xdotool windowmove "$wid" 150 120 windowsize "$wid" 1000 720
moved() { [[ "$(geometry)" == "150,120 1000x720" ]]; }
wait_for "the moved window" moved
quit
expected=$'{\n  "left": 150,\n  "top": 120,\n  "width": 1000,\n  "height": 720,\n  "maximized": false\n}'
[[ "$(cat "$state")" == "$expected" ]] || fail "window.json after the second run: $(cat "$state")"

start 3
[[ "$(geometry)" == "150,120 1000x720" ]] || fail "third start at $(geometry)"
# The fresh tab's History button is three Tabs from its URL box. A query typed into the search
# box and Enter put the first send back into the tab; Enter in its URL box sends it again.
xdotool key Tab Tab Tab space
history_id() { xdotool search --onlyvisible --name '^History and favorites$' | head -1; }
has_history() { [[ -n "$(history_id)" ]]; }
no_history() { [[ -z "$(history_id)" ]]; }
wait_for "the history window" has_history
xdotool mousemove --window "$(history_id)" 300 78 click 1
xdotool type --delay 2 "from=xdotool"
xdotool key Return
wait_for "the history window to close" no_history
xdotool key shift+Tab shift+Tab shift+Tab Return
two_sends() { [[ $(grep -cF "\"url\":\"$url\"" "$LOCALAPPDATA/Quorvel/history.jsonl") -eq 2 ]]; }
wait_for "the loaded request sent again" two_sends
quit
echo "end-to-end: send recorded, placement kept across three starts, request loaded from history"

# A favorite from a tab, with the mouse: a bearer token typed on the Auth page, the Favorite
# button clicked, Enter in the name prompt. favorites.json holds the request with the token
# sealed, never in the clear. The positions are inside the 1000x720 window of the last run.
favorites="$LOCALAPPDATA/Quorvel/favorites.json"
token="e2e-bearer-$RANDOM$RANDOM"
prompt_shown() { [[ -n "$(xdotool search --onlyvisible --name '^Save to favorites$' | head -1)" ]]; }
start 4
xdotool mousemove --window "$wid" 371 140 click 1  # the Auth page
xdotool mousemove --window "$wid" 173 186 click 1  # its type box
sleep 0.2
xdotool key Down Down Return                       # "Bearer Token"
xdotool mousemove --window "$wid" 376 258 click 1  # the token box
xdotool type --delay 2 "$token"
xdotool mousemove --window "$wid" 903 92 click 1   # the Favorite button
wait_for "the name prompt" prompt_shown
xdotool key Return
wait_for "favorites.json" test -s "$favorites"
grep -q '"kind": "Bearer"' "$favorites" || fail "favorites.json: $(cat "$favorites")"
grep -q '"token": "quorvel-sealed:1:' "$favorites" || fail "favorites.json: $(cat "$favorites")"
! grep -qF "$token" "$favorites" || fail "the bearer token is in favorites.json in the clear"
quit
echo "end-to-end: a favorite saved from a tab, its token sealed"

# Arguments are ignored, also those the toolkit would take as its own (another platform, right to
# left): the window opens on this display where it was left, and it writes what it wrote
# without them.
start 5 -platform offscreen -reverse --help "$url"
[[ "$(geometry)" == "150,120 1000x720" ]] || fail "start with arguments at $(geometry)"
quit
cmp -s "$work/run4.out" "$work/run5.out" && cmp -s "$work/run4.err" "$work/run5.err" ||
    fail "output with arguments: $(cat "$work/run5.out" "$work/run5.err")"
echo "end-to-end: command-line arguments ignored"
