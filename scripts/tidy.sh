#!/usr/bin/env bash
# Runs clang-tidy 16 with the checks of .clang-tidy over the C++ files of src/, tests/ and tools/.
# Usage: scripts/tidy.sh [all|REVISION]
#   all       every file (about an hour of one core);
#   REVISION  the files changed since REVISION, a changed header through its .cpp (default: the
#             merge base with main or origin/main; on main, what its last commit or merge
#             changed).
# Any finding fails the run; QUORVEL_JOBS sets how many files are checked at once (default: all
# cores). clang-tidy 16 is the oldest that reads the C++23 of libstdc++ 12.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
since=${1:-}
if [[ -z "$since" ]]; then
  since=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
    echo HEAD~1)
  # On main itself (as in CI) the merge base is HEAD: check what the last commit or merge brought.
  if [[ "$(git rev-parse "$since")" == "$(git rev-parse HEAD)" ]]; then
    since=HEAD~1
  fi
fi

# Its own build folder: only compile commands, without the precompiled headers g++ makes.
cmake --preset tidy >/dev/null

if [[ "$since" == all ]]; then
  pattern="^$root/(src|tests|tools)/"
else
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$since" -- src tests tools |
    grep -E '\.(cpp|h)$' | sed -E 's/\.h$/.cpp/' | sort -u)
  existing=()
  for file in "${changed[@]}"; do
    [[ -f "$file" ]] && existing+=("$root/$file")
  done
  if ((${#existing[@]} == 0)); then
    echo "tidy.sh: no C++ file changed since $since"
    exit 0
  fi
  pattern="^($(printf '%s|' "${existing[@]}" | sed 's/|$//'))\$"
fi
run-clang-tidy-16 -p build/tidy -j "${QUORVEL_JOBS:-$(nproc)}" -quiet "$pattern"
