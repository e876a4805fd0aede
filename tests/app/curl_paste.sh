#!/usr/bin/env bash
# The real program on a real X server (Xvfb), driven with xdotool: a curl command put on the
# clipboard by another program (xclip) and pasted with Ctrl+V into the focused URL box fills the
# tab; Enter sends it, and a local server records the bytes that arrived. Ctrl+Shift+C then
# puts the tab back on the clipboard as a command, which xclip reads.
# Usage: curl_paste.sh QUORVEL
set -euo pipefail
quorvel=$1
source "$(dirname "$0")/x_session.sh"

fail() { echo "FAIL: $*"; [[ -f $work/run.err ]] && { echo "--- stderr"; cat "$work/run.err"; }; exit 1; }

start_x_server

# A server that writes each request's bytes, head and body, to arrived.bin and answers "ok".
cat >"$work/recorder.py" <<'PY'
import socket, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    data = b""
    while b"\r\n\r\n" not in data:
        data += connection.recv(65536)
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(body) < length:
        body += connection.recv(65536)
    with open(sys.argv[1], "ab") as out:
        out.write(head + b"\r\n\r\n" + body)
    connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok")
    connection.close()
PY
/usr/bin/python3 "$work/recorder.py" "$work/arrived.bin" >"$work/recorder.port" 2>"$work/recorder.log" &
pids+=($!)
wait_for "the recorder" test -s "$work/recorder.port"
base="http://127.0.0.1:$(head -1 "$work/recorder.port")"

export LOCALAPPDATA="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY

window_id() { xdotool search --onlyvisible --name '^Quorvel$' | head -1; }
has_window() { [[ -n "$(window_id)" ]]; }
"$quorvel" >"$work/run.out" 2>"$work/run.err" &
app=$!
pids+=("$app")
wait_for "the main window" has_window
wid=$(window_id)
xdotool mousemove --window "$wid" 600 400

# The command as a browser or a colleague would hand it over, on the clipboard of another
# program; the URL box has the keyboard focus at start.
command="curl '$base/paste?x=1' \\
  -H 'X-From: xclip' \\
  -b 'sid=42' \\
  --data-urlencode 'b=two words' \\
  --resolve api:443:10.0.0.1"
printf '%s' "$command" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
pids+=($!)
sleep 0.2
xdotool key ctrl+v
xdotool key Return
arrived() { grep -q 'two%20words' "$work/arrived.bin"; }
wait_for "the request at the server" arrived

request=$(cat "$work/arrived.bin")
expect() { [[ "$request" == *"$1"* ]] || fail "the request lacks $(printf '%q' "$1"):"$'\n'"$request"; }
expect $'POST /paste?x=1 HTTP/1.1\r\n'
expect $'\r\nX-From: xclip\r\n'
expect $'\r\nCookie: sid=42\r\n'
expect $'\r\nContent-Type: application/x-www-form-urlencoded\r\n'
expect $'\r\n\r\nb=two%20words'
grep -q '"url":"'"$base"'/paste?x=1"' "$LOCALAPPDATA/Quorvel/history.jsonl" ||
    fail "history.jsonl: $(cat "$LOCALAPPDATA/Quorvel/history.jsonl")"

# Copy as curl command: the tab comes back as one command that sends the same.
xdotool key ctrl+shift+c
copied() { xclip -o -selection clipboard | grep -q -- "--data-raw b=two%20words"; }
wait_for "the copied command on the clipboard" copied
copy=$(xclip -o -selection clipboard)
[[ "$copy" == "curl '$base/paste?x=1' \\"* ]] || fail "the copied command: $copy"
[[ "$copy" == *"-H 'Cookie: sid=42'"* ]] || fail "the copied command: $copy"

kill "$app"
wait "$app" 2>/dev/null || true
echo "curl paste: a command pasted through the clipboard filled the tab and sent what it says"
