#!/bin/bash
# One send as a whole process beside `curl --compressed -o /dev/null` of the same URL, from
# the local raw server: a 1 KB response, and the JSON document served gzip-encoded; then the
# peak memory of each for the document. Timings by hyperfine (Debian's "hyperfine" package),
# in rounds that alternate the two commands, so that a machine whose load changes during the
# run weighs on both alike; the figures are medians over all runs.
#
# Usage: compare_with_curl.sh BENCH_BUILD_DIR JSON_FILE [ROUNDS]
set -euo pipefail

build=${1:?usage: $0 BENCH_BUILD_DIR JSON_FILE [ROUNDS]}
document=${2:?usage: $0 BENCH_BUILD_DIR JSON_FILE [ROUNDS]}
rounds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
driver="$build/bench/request/quorvel_send_driver"
[ -x "$driver" ] || { echo "build $driver first (cmake --preset bench)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }

work=$(mktemp -d)
/usr/bin/python3 "$here/../../tests/request/servers/raw_server.py" --file "$document" \
    >"$work/port" &
server=$!
trap 'kill "$server"; rm -rf "$work"' EXIT
until [ -s "$work/port" ]; do sleep 0.1; done
base="http://127.0.0.1:$(head -n 1 "$work/port")"

# name, target ratio, URL, runs per round
compare() {
    local round
    for round in $(seq "$rounds"); do
        for side in curl quorvel; do
            if [ "$side" = curl ]; then
                command="curl -s --compressed -o /dev/null $3"
            else
                command="$driver $3"
            fi
            hyperfine -N --style none --warmup 3 --runs "$4" \
                --export-json "$work/$side.$round.json" "$command" >/dev/null 2>&1
        done
    done
    /usr/bin/python3 - "$1" "$2" "$work" <<'EOF'
import glob, json, statistics, sys
name, target, work = sys.argv[1], float(sys.argv[2]), sys.argv[3]
def median_ms(side):
    times = [t for f in glob.glob(f"{work}/{side}.*.json")
             for t in json.load(open(f))["results"][0]["times"]]
    return statistics.median(times) * 1000, len(times)
curl, runs = median_ms("curl")
ours, _ = median_ms("quorvel")
print(f"== {name}, median of {runs} runs each")
print(f"  curl     {curl:8.2f} ms")
print(f"  quorvel  {ours:8.2f} ms   ratio {ours / curl:.3f} (target <= {target})")
EOF
}

compare "1 KB response" 1.1 "$base/body?bytes=1024" 60
compare "$(stat -c %s "$document") bytes of JSON, gzip-encoded" 1.2 "$base/file?gzip=1" 8

echo "== peak memory, gzip-encoded document (target: quorvel <= 2.5x the body)"
for side in curl quorvel; do
    if [ "$side" = curl ]; then
        command=(curl -s --compressed -o /dev/null "$base/file?gzip=1")
    else
        command=("$driver" "$base/file?gzip=1")
    fi
    peak_kib=$(/usr/bin/time -f %M "${command[@]}" 2>&1 >/dev/null | tail -n 1)
    awk -v side="$side" -v kib="$peak_kib" -v body="$(stat -c %s "$document")" \
        'BEGIN { printf "  %-8s %7.1f MiB  %.2fx the body\n", side, kib / 1024, kib * 1024 / body }'
done
