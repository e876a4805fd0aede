#!/usr/bin/env bash
# The real program on Xvfb, timed to the pixels the X server receives (quorvel_pixel_clock):
#   start to the first pixels of the main window, beside a bare Qt Widgets window;
#   the History button to the history window's frame and to its last paint once filled;
#   each key typed into its search box, then erased, to the last pixels it changed, split into
#   the keys that changed the list and the ones that changed only the search box.
# Every figure is the median (and the worst) of ROUNDS rounds; CPUS (for example 0,1) pins the
# program to those cores with taskset, "all" leaves it free.
#
#   pixel_bench.sh BENCH_BUILD_DIR HISTORY_LOG [ROUNDS] [CPUS] [QUERY]
set -euo pipefail
build=$(cd "$1" && pwd)
log=$2
rounds=${3:-5}
cpus=${4:-all}
query=${5:-billing.example.net/v1/import/12}
clock="$build/bench/app/quorvel_pixel_clock"
program="$build/src/quorvel"
anchor="$build/bench/platform/quorvel_minimal_qt_window"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pin=()
[[ $cpus == all ]] || pin=(taskset -c "$cpus")

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export LOCALAPPDATA="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$LOCALAPPDATA/Quorvel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$log" "$LOCALAPPDATA/Quorvel/history.jsonl"
log_bytes=$(stat -c %s "$log")

field() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p"; }
# The median and the worst of the numbers on standard input.
summary() { sort -n | awk '{v[NR]=$1} END {if (NR) printf "%.1f / %.1f", v[int(NR/2)+1], v[NR]; else printf "-"}'; }
# The program is the clock's child, not this script's: wait for it to be gone.
stop_app() {
    local pid
    pid=$(cat "$work/pid")
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

: >"$work/anchor" ; : >"$work/start"
: >"$work/frame" ; : >"$work/filled" ; : >"$work/memory"
: >"$work/list_keys" ; : >"$work/box_keys"
for round in $(seq "$rounds"); do
    "$clock" --quiet 600 launch "$work/pid" "${pin[@]}" "$anchor" | field first_ms >>"$work/anchor"
    stop_app
    "$clock" --quiet 600 launch "$work/pid" "${pin[@]}" "$program" | field first_ms >>"$work/start"
    # The URL box has the focus; the History button is three Tabs on.
    xdotool key Tab Tab Tab
    sleep 0.3
    opened=$("$clock" --window "History and favorites" --quiet 2500 --timeout 60000 key space)
    echo "$opened" | field first_ms >>"$work/frame"
    echo "$opened" | field last_ms >>"$work/filled"
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$(cat "$work/pid")/status")
    echo "$rss" >>"$work/memory"
    keys=()
    for ((i = 0; i < ${#query}; i++)); do
        c=${query:i:1}
        case $c in
            .) keys+=(period) ;;
            /) keys+=(slash) ;;
            *) keys+=("$c") ;;
        esac
    done
    for ((i = 0; i < ${#query}; i++)); do keys+=(BackSpace); done
    for key in "${keys[@]}"; do
        typed=$("$clock" --window "History and favorites" --quiet 250 key "$key")
        height=$(echo "$typed" | field height)
        last=$(echo "$typed" | field last_ms)
        if ((height > 80)); then echo "$last" >>"$work/list_keys"; else echo "$last" >>"$work/box_keys"; fi
    done
    stop_app
    echo "round $round done" >&2
done

entries=$(wc -l <"$log")
echo "Pixels on Xvfb, $entries entries ($log_bytes bytes), cores: $cpus, rounds: $rounds (median / worst, ms)"
echo "| measure | figure |"
echo "|---|---|"
echo "| bare Qt window: start to first pixels | $(summary <"$work/anchor") |"
echo "| Quorvel: start to first pixels | $(summary <"$work/start") |"
echo "| History button to the window's frame | $(summary <"$work/frame") |"
echo "| History button to the filled window's last pixels | $(summary <"$work/filled") |"
echo "| key that changes the list, to its last pixels ($(wc -l <"$work/list_keys") keys) | $(summary <"$work/list_keys") |"
echo "| key that changes only the search box ($(wc -l <"$work/box_keys") keys) | $(summary <"$work/box_keys") |"
rss_kb=$(sort -n "$work/memory" | awk '{v[NR]=$1} END {print v[int(NR/2)+1]}')
awk -v kb="$rss_kb" -v bytes="$log_bytes" \
    'BEGIN {printf "| resident memory with the window open / the log | %.0f MB / %.2fx |\n", kb/1024, kb*1024/bytes}'
