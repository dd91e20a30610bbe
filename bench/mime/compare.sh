#!/usr/bin/env bash
# compare.sh: decoding a 10 MB Base64 attachment, veskmime's DecodeMail beside coreutils' base64 -d on
# the same Base64 text, both in MB/s (10^6 bytes of decoded data per second). Not run by CI.
# Build the benchmark first, without sanitizers for fair numbers:
#   LUMOWIN_BUILD_DIR=build-bench scripts/build --target bench_mime_decode
#   bench/mime/compare.sh build-bench
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${LUMOWIN_BUILD_DIR:-$top/build}}
bench="$build/bin/bench_mime_decode"
[ -x "$bench" ] || { echo "compare.sh: $bench is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VESKMIME_BENCH_DIR="$work" "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/result.json" --benchmark_out_format=json >/dev/null 2>"$work/bench.log"
veskmime=$(python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print("%.1f" % (next(r["bytes_per_second"] for r in runs if r.get("aggregate_name") == "median") / 1e6))
' "$work/result.json")

size=$(stat -c %s "$work/data.bin")
best=
for _ in 1 2 3 4 5; do
  start=$EPOCHREALTIME
  base64 -d "$work/data.b64" >"$work/out.bin"
  end=$EPOCHREALTIME
  elapsed=$(python3 -c "print($end - $start)")
  if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $elapsed < $best else 1)"; then
    best=$elapsed
  fi
done
cmp -s "$work/out.bin" "$work/data.bin" || { echo "compare.sh: base64 -d gave other bytes" >&2; exit 1; }
coreutils=$(python3 -c "print('%.1f' % ($size / $best / 1e6))")

printf '%-28s %8s MB/s\n' "veskmime DecodeMail" "$veskmime" "coreutils base64 -d" "$coreutils"
