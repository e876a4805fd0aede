#!/bin/sh
# Runs the steps of a test program one after another, each in a session of its own, all for
# one user (one set of folders): QUORVEL_TEST_STEP names the step the program is to run.
#   seal      with the keyring unlocked on a private session bus
#   no-bus    with no session bus at all
#   locked    with the keyring on a private session bus, but locked
#   verify    with the keyring unlocked again
# Exits 77 (skipped) when a keyring session cannot be started.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
with_keyring=$here/../secrets/run_with_keyring.sh
root=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-sessions-XXXXXX")
trap 'rm -rf "$root"' EXIT
export QUORVEL_TEST_ROOT="$root"

fresh_runtime() {
    rm -rf "$root/run"
    mkdir -p "$root/run"
    chmod 700 "$root/run"
}

fresh_runtime
QUORVEL_TEST_STEP=seal "$with_keyring" "$@"

fresh_runtime
env -u DBUS_SESSION_BUS_ADDRESS HOME="$root/home" XDG_DATA_HOME="$root/data" \
    XDG_CONFIG_HOME="$root/config" XDG_RUNTIME_DIR="$root/run" LOCALAPPDATA="$root/local" \
    QUORVEL_TEST_STEP=no-bus "$@"

fresh_runtime
QUORVEL_TEST_STEP=locked QUORVEL_TEST_KEYRING_LOCKED=1 "$with_keyring" "$@"

fresh_runtime
QUORVEL_TEST_STEP=verify "$with_keyring" "$@"
