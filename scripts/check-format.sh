#!/usr/bin/env bash
# Fails when a C++ file is not laid out as .clang-format says, naming each such file.
# Fix with: clang-format-14 -i FILE...   (the version Debian 12 ships; others lay out differently)
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
clang-format-14 --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
