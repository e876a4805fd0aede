#!/bin/bash
# One send as a whole process beside `curl --compressed -o /dev/null` of the same URL, from
# the local raw server: a 1 KB response, and the JSON document served gzip-encoded; then the
# peak memory of each for the document. Timings by hyperfine (Debian's "hyperfine" package).
#
# Usage: compare_with_curl.sh BENCH_BUILD_DIR JSON_FILE [RUNS]
set -euo pipefail

build=${1:?usage: $0 BENCH_BUILD_DIR JSON_FILE [RUNS]}
document=${2:?usage: $0 BENCH_BUILD_DIR JSON_FILE [RUNS]}
runs=${3:-30}
here=$(cd "$(dirname "$0")" && pwd)
driver="$build/bench/request/quorvel_send_driver"
[ -x "$driver" ] || { echo "build $driver first (cmake --preset bench)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }

port_file=$(mktemp)
/usr/bin/python3 "$here/../../tests/request/servers/raw_server.py" --file "$document" >"$port_file" &
server=$!
trap 'kill "$server"; rm -f "$port_file"' EXIT
until [ -s "$port_file" ]; do sleep 0.1; done
base="http://127.0.0.1:$(head -n 1 "$port_file")"

compare() {  # name, URL, warm-up runs, runs
    echo "== $1"
    hyperfine -N --warmup "$3" --runs "$4" \
        -n curl "curl -s --compressed -o /dev/null $2" \
        -n quorvel "$driver $2" | grep -E 'Time|±|faster'
}

compare "1 KB response (target: quorvel <= 1.1x curl)" "$base/body?bytes=1024" 20 $((runs * 10))
compare "$(stat -c %s "$document") bytes of JSON, gzip-encoded (target: quorvel <= 1.2x curl)" \
    "$base/file?gzip=1" 3 "$runs"

echo "== peak memory, gzip-encoded document (target: quorvel <= 2.5x the body)"
for name in curl quorvel; do
    if [ "$name" = curl ]; then
        command=(curl -s --compressed -o /dev/null "$base/file?gzip=1")
    else
        command=("$driver" "$base/file?gzip=1")
    fi
    peak_kib=$(/usr/bin/time -f %M "${command[@]}" 2>&1 >/dev/null | tail -n 1)
    awk -v name="$name" -v kib="$peak_kib" -v body="$(stat -c %s "$document")" \
        'BEGIN { printf "  %-8s %7.1f MiB  %.2fx the body\n", name, kib / 1024, kib * 1024 / body }'
done
