#!/usr/bin/env bash
# Installs the missing build dependencies, builds everything and runs every test.
# Usage: scripts/test.sh [dev|asan|tsan]
#   asan: AddressSanitizer and UndefinedBehaviorSanitizer over everything;
#   tsan: ThreadSanitizer over the libraries below the screens (the tests labelled below_screens:
#   request, storage, secrets, history search), which own the program's threads.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
# Widget tests run without a display.
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"
