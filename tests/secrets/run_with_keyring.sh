#!/bin/sh
# Runs a test program against a real Secret Service: a private session bus (dbus-run-session)
# with gnome-keyring-daemon, whose login keyring is created and unlocked with a known password.
# Every user folder points into a fresh temporary folder, so the user's own keyring is never
# touched; with QUORVEL_TEST_ROOT set they point into that folder instead, which is kept, so
# several runs can share one user's keyring and files. With QUORVEL_TEST_KEYRING_LOCKED=1 the
# daemon starts without unlocking: a keyring an earlier run made there stays locked.
# Exits 77 (skipped) when the tools are missing or the keyring cannot be started.
set -eu

if [ "${QUORVEL_TEST_KEYRING:-}" != 1 ]; then
    for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
    done
    if [ -n "${QUORVEL_TEST_ROOT:-}" ]; then
        root=$QUORVEL_TEST_ROOT
    else
        root=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-keyring-XXXXXX")
        trap 'rm -rf "$root"' EXIT
    fi
    mkdir -p "$root/home" "$root/data" "$root/config" "$root/local" "$root/run"
    chmod 700 "$root/run"
    status=0
    env HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
        XDG_RUNTIME_DIR="$root/run" LOCALAPPDATA="$root/local" QUORVEL_TEST_KEYRING=1 \
        dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi

# Inside the private session bus.
if [ "${QUORVEL_TEST_KEYRING_LOCKED:-}" = 1 ]; then
    gnome-keyring-daemon --foreground --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
else
    printf '%s' quorvel-test-password |
        gnome-keyring-daemon --foreground --unlock --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
fi
daemon=$!
trap 'kill "$daemon" 2>/dev/null || true; wait "$daemon" 2>/dev/null || true' EXIT
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "skipped: gnome-keyring-daemon did not start on the private bus:" >&2
        cat "$XDG_RUNTIME_DIR/keyring.log" >&2
        exit 77
    fi
    sleep 0.1
done
"$@"
