#!/usr/bin/env bash
# zmodem_compare.sh: ZMODEM throughput through one local pseudo-terminal relay (socat), in MB/s
# (10^6 bytes of file per second), for a 64 MiB random file and a 64 MiB file thick with the bytes
# that must be escaped (0x18, 0x11, 0x0D): lrzsz's sz to rz, our receiver fed by sz, and our sender
# feeding rz; each of ours also as a ratio to sz -> rz (the target is at least 1). Each transfer is
# timed to its sender's end: rz on a pseudo-terminal now and then waits out its own 10-second waits
# for the sender's last "OO" before it exits. Every received file is compared with its original.
# bench_zmodem_faults' speed mode times the same on its own relay, several runs each, with medians.
# Not run by CI. Build without sanitizers for fair numbers:
#   LUMOWIN_BUILD_DIR=build-bench scripts/build --target bench_zmodem_peer
#   bench/term/zmodem_compare.sh build-bench [size in MiB, default 64]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${LUMOWIN_BUILD_DIR:-$top/build}}
mib=${2:-64}
peer="$build/bin/bench_zmodem_peer"
[ -x "$peer" ] || { echo "zmodem_compare.sh: $peer is not built" >&2; exit 1; }
command -v sz >/dev/null && command -v socat >/dev/null || { echo "zmodem_compare.sh: needs lrzsz and socat" >&2; exit 1; }

work=$(mktemp -d)
relay=
cleanup() {
  [ -n "$relay" ] && kill "$relay" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/src" "$work/dst"
head -c $((mib * 1048576)) /dev/urandom >"$work/src/random.bin"
python3 - "$work/src/thick.bin" "$mib" <<'PY'
import os, sys
size = int(sys.argv[2]) * 1048576
data = bytearray(os.urandom(size))
special = b"\x18\x11\x0d"
for i in range(0, size, 2):  # every second byte one that must be escaped
    data[i] = special[data[i] % 3]
open(sys.argv[1], "wb").write(data)
PY

start_relay() {
  rm -f "$work/a" "$work/b"
  socat pty,raw,echo=0,link="$work/a" pty,raw,echo=0,link="$work/b" &
  relay=$!
  for _ in $(seq 100); do [ -e "$work/a" ] && [ -e "$work/b" ] && return; sleep 0.05; done
  echo "zmodem_compare.sh: socat made no ptys" >&2; exit 1
}
stop_relay() { kill "$relay" 2>/dev/null || true; wait "$relay" 2>/dev/null || true; relay=; }
now() { date +%s.%N; }
rate() { python3 -c "print('%.1f' % ($(stat -c %s "$work/src/$1") / ($3 - $2) / 1e6))"; }
check() { cmp -s "$work/src/$1" "$work/dst/$1" || { echo "zmodem_compare.sh: $2 gave other bytes for $1" >&2; exit 1; }; rm -f "$work/dst/$1"; }

for file in random.bin thick.bin; do
  start_relay
  (cd "$work/dst" && exec rz -q <"$work/b" >"$work/b") & receiver=$!
  t0=$(now); (cd "$work/src" && exec sz -q "$file" <"$work/a" >"$work/a"); t1=$(now); wait $receiver
  stop_relay; check "$file" "sz -> rz"; base=$(rate "$file" "$t0" "$t1")

  start_relay
  "$peer" receive "$work/a" "$work/dst" >/dev/null & receiver=$!
  t0=$(now); (cd "$work/src" && exec sz -q "$file" <"$work/b" >"$work/b"); t1=$(now); wait $receiver
  stop_relay; check "$file" "sz -> ours"; ours_in=$(rate "$file" "$t0" "$t1")

  start_relay
  (cd "$work/dst" && exec rz -q <"$work/b" >"$work/b") & receiver=$!
  t0=$(now); "$peer" send "$work/a" "$work/src/$file" >/dev/null; t1=$(now); wait $receiver
  stop_relay; check "$file" "ours -> rz"; ours_out=$(rate "$file" "$t0" "$t1")

  printf '%-10s %-22s %8s MB/s\n' "$file" "sz -> rz" "$base"
  printf '%-10s %-22s %8s MB/s  ratio %s\n' "$file" "sz -> our receiver" "$ours_in" \
    "$(python3 -c "print('%.2f' % ($ours_in / $base))")"
  printf '%-10s %-22s %8s MB/s  ratio %s\n' "$file" "our sender -> rz" "$ours_out" \
    "$(python3 -c "print('%.2f' % ($ours_out / $base))")"
done
