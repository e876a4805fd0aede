#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a while.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 20)
# New corpus entries stay in build/fuzz; a crash is saved under build/fuzz/crashes and the
# run fails. Keep such an input as a regression case in tests/fuzz/corpus/<target>/.
set -euo pipefail
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

# libstdc++ 12 hides std::expected unless the compiler reports C++20 concepts in full;
# clang 16 implements what it needs but still reports the older value.
clangxx=$(command -v clang++-16 || true)
if [[ -z "$clangxx" ]]; then
  echo "fuzz.sh: clang++-16 not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -Wno-macro-redefined -D__cpp_concepts=202002L"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null

targets=(json_reader record_codecs response_body json_line_spans markup_readers markup_line_spans
    session_json curl_commands environments_json collection_files)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

status=0
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$target" "$corpus" "$root/tests/fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" 2>"$build/$target.log"; then
    echo "fuzz_$target FAILED; see $build/$target.log and $build/crashes/" >&2
    tail -n 40 "$build/$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/$target.log" || true
  fi
done
exit $status
