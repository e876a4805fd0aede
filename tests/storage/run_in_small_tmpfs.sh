#!/bin/sh
# Runs a test program with a small tmpfs of its own (64 KiB), mounted in a private mount
# namespace, so nothing outside ever sees it, at the folder named by QUORVEL_TEST_TMPFS.
# Exits 77 (skipped) when no mount namespace or no tmpfs can be had.
set -eu

if [ -z "${QUORVEL_TEST_TMPFS:-}" ]; then
    command -v unshare >/dev/null 2>&1 || { echo "skipped: unshare is not installed"; exit 77; }
    map=""
    [ "$(id -u)" = 0 ] || map=--map-root-user
    unshare --mount $map true 2>/dev/null || { echo "skipped: no mount namespace here"; exit 77; }
    root=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-tmpfs-XXXXXX")
    trap 'rm -rf "$root"' EXIT
    status=0
    QUORVEL_TEST_TMPFS="$root" unshare --mount $map -- "$0" "$@" || status=$?
    exit "$status"
fi

# Inside the private mount namespace.
mount -t tmpfs -o size=64k,mode=0700 quorvel-test "$QUORVEL_TEST_TMPFS" ||
    { echo "skipped: cannot mount a tmpfs"; exit 77; }
"$@"
