#!/usr/bin/env bash
# Installs the missing build dependencies, builds Quorvel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/src/quorvel
