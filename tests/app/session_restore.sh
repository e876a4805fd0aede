#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager), driven with xdotool: a body
# typed with a line break (Enter) is sent with Ctrl+Enter from the body box; a bearer token and
# a second tab are typed; Ctrl+Q quits. session.json is private and holds the token sealed only.
# The next start brings both tabs back as typed: each is sent again from the keyboard and the
# history log shows the same requests. A damaged session.json is kept aside with one line.
# Usage: session_restore.sh QUORVEL HTTPBIN_SERVER_SCRIPT
set -euo pipefail
quorvel=$1
httpbin=$2
source "$(dirname "$0")/x_session.sh"

fail() { echo "FAIL: $*"; for f in "$work"/run*.err; do [[ -f $f ]] && { echo "--- $f"; cat "$f"; }; done; exit 1; }

start_x_server

/usr/bin/python3 "$httpbin" >"$work/httpbin.port" 2>"$work/httpbin.log" &
pids+=($!)
wait_for "httpbin" test -s "$work/httpbin.port"
first_url="http://127.0.0.1:$(head -1 "$work/httpbin.port")/anything?from=session"
second_url="http://127.0.0.1:1/second-tab"

export LOCALAPPDATA="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY
folder="$LOCALAPPDATA/Quorvel"
session="$folder/session.json"
history="$folder/history.jsonl"
# A normal placement, so that the clicks below land where the controls are.
mkdir -p "$folder"
printf '{\n  "left": 0,\n  "top": 0,\n  "width": 1000,\n  "height": 720,\n  "maximized": false\n}' >"$folder/window.json"

window_id() { xdotool search --onlyvisible --name '^Quorvel$' | head -1; }
has_window() { [[ -n "$(window_id)" ]]; }
start() {
    local run=$1
    "$quorvel" >"$work/run$run.out" 2>"$work/run$run.err" &
    app=$!
    pids+=("$app")
    wait_for "the main window" has_window
    wid=$(window_id)
    xdotool mousemove --window "$wid" 600 400
}
quit() {
    xdotool key ctrl+q
    local status=0
    wait "$app" || status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after Ctrl+Q"
}
history_lines() { [[ -f $history ]] && wc -l <"$history" || echo 0; }
lines_are() { [[ $(history_lines) -eq $1 ]]; }

token="session-bearer-$RANDOM$RANDOM"
start 1
# The URL box has the focus; the Body page, then the body box, with the mouse.
xdotool type --delay 2 "$first_url"
xdotool mousemove --window "$wid" 223 140 click 1  # the Body page
xdotool mousemove --window "$wid" 500 276 click 1  # the body box (JSON)
xdotool type --delay 2 '{"line": 1,'
xdotool key Return
xdotool type --delay 2 '"typed": true}'
lines_are 0 || fail "Enter in the body sent the request"
xdotool key ctrl+Return
wait_for "the send from the body box" lines_are 1
grep -qF '"body":"{\"line\": 1,\n\"typed\": true}"' "$history" || fail "history: $(cat "$history")"
grep -q '"status":200' "$history" || fail "history: $(cat "$history")"
xdotool mousemove --window "$wid" 371 140 click 1  # the Auth page
xdotool mousemove --window "$wid" 173 186 click 1  # its type box
sleep 0.2
xdotool key Down Down Return                       # "Bearer Token"
xdotool mousemove --window "$wid" 376 258 click 1  # the token box
xdotool type --delay 2 "$token"
xdotool key ctrl+t
sleep 0.2
xdotool type --delay 2 "$second_url"
quit

[[ -f $session ]] || fail "no session.json"
[[ $(stat -c %a "$session") == 600 ]] || fail "session.json mode $(stat -c %a "$session")"
! grep -qF "$token" "$session" || fail "the bearer token is in session.json in the clear"
grep -q '"token": "quorvel-sealed:1:' "$session" || fail "session.json: $(cat "$session")"
grep -qF "\"url\": \"$second_url\"" "$session" || fail "session.json: $(cat "$session")"
echo "session: Ctrl+Enter sent from the body box, the tabs written with the token sealed"

# The second tab was selected: it has the focus and is sent first; then the first tab, with
# the body, page and token as typed. Their history lines match the first run's send.
start 2
xdotool key ctrl+Return
wait_for "the second tab sent" lines_are 2
tail -1 "$history" | grep -qF "\"url\":\"$second_url\"" || fail "history: $(tail -1 "$history")"
xdotool key ctrl+shift+Tab ctrl+l ctrl+Return
wait_for "the first tab sent" lines_are 3
sent() { sed -n "$1p" "$history" | sed -e 's/"timestamp":[0-9]*,//' -e 's/"elapsed_ms":[0-9]*//' \
             -e 's/"token":"[^"]*"//' -e 's/,"timing":{.*}$/}/'; }
first=$(sed -n 1p "$history")
again=$(sed -n 3p "$history")
grep -q '"kind":"Bearer"' <<<"$again" || fail "the restored tab sent no bearer token: $again"
grep -q '"kind":"Bearer"' <<<"$first" && fail "the first send already had a token: $first"
[[ "$(sent 3 | sed 's/"auth":{[^}]*},//')" == "$(sent 1)" ]] ||
    fail "the restored tab differs: $(sent 1) / $(sent 3)"
! grep -qF "$token" "$history" || fail "the bearer token is in history.jsonl in the clear"
quit
echo "session: both tabs came back as typed, in order, the selected one selected"

# A damaged file: one fresh tab, one line, the file kept aside with its bytes.
printf '{"tabs": [' >"$session"
start 3
quit
aside=("$folder"/session.json.damaged-*)
[[ -f ${aside[0]} ]] || fail "no damaged file kept: $(ls "$folder")"
[[ "$(cat "${aside[0]}")" == '{"tabs": [' ]] || fail "kept aside: $(cat "${aside[0]}")"
[[ $(grep -c "session.json" "$work/run3.err") -eq 1 ]] &&
    grep -q "^open tabs not restored: $session is damaged: .*; it is kept as ${aside[0]}\$" \
        "$work/run3.err" || fail "stderr: $(cat "$work/run3.err")"
grep -qF '"url": ""' "$session" || fail "session.json after a damaged one: $(cat "$session")"
echo "session: a damaged session.json kept aside, the start with one new tab"
