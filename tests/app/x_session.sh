# Sourced by the real-program tests: a scratch folder ($work), the processes that end with the
# test ($pids), a wait with a deadline, and an X server of the test's own (Xvfb, no window
# manager). The sourcing script defines fail(), which says what went wrong and exits.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until the command succeeds; the deadline only keeps a broken run from hanging.
wait_for() {
    local what=$1; shift
    for _ in $(seq 1 400); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    fail "gave up waiting for $what"
}

# Starts the X server and points DISPLAY at it. -noreset: without it the server resets when
# the last client leaves, refusing the next start.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for "the X server" test -s "$work/display"
    export DISPLAY=":$(cat "$work/display")"
}
