#!/usr/bin/env bash
# Starts the real program where no window system can be opened: each case must end with
# exactly one "Error: " line and status 1, with a legacy data folder moved all the same.
# Usage: startup_failure.sh QUORVEL
set -euo pipefail
quorvel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # name, expected message, then env assignments for the run
    local name=$1 message=$2
    shift 2
    local base="$work/$name"
    mkdir -p "$base/Tavrin"
    echo '{"kept":true}' >"$base/Tavrin/favorites.json"
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LOCALAPPDATA="$base" \
        XDG_CONFIG_HOME="$base/config" "$@" "$quorvel" >"$base/out" 2>"$base/err" || status=$?
    local expected="Error: Error { code: HRESULT(0x80004005), message: \"$message\" }"
    if [[ $status -ne 1 ]]; then
        echo "$name: exit status $status, expected 1"; failures=$((failures + 1))
    fi
    if [[ "$(cat "$base/err")" != "$expected" ]]; then
        echo "$name: stderr was:"; cat "$base/err"; echo "expected: $expected"
        failures=$((failures + 1))
    fi
    if [[ -s "$base/out" ]]; then
        echo "$name: unexpected output:"; cat "$base/out"; failures=$((failures + 1))
    fi
    if [[ -e "$base/Tavrin" || "$(cat "$base/Quorvel/favorites.json" 2>/dev/null)" != '{"kept":true}' ]]; then
        echo "$name: the legacy folder was not moved"; failures=$((failures + 1))
    fi
}

check unusable-platform 'the window system platform \"nothing-usable\" is not installed' \
    QT_QPA_PLATFORM=nothing-usable
check no-display 'no X display: DISPLAY is not set'
check unreachable-display 'could not connect to the X display :64999' \
    QT_QPA_PLATFORM=xcb DISPLAY=:64999

exit $((failures > 0))
