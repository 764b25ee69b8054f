#!/bin/sh
# Tallow beside curl and lftp: one large file down and up on loopback against
# vsftpd (pyftpdlib when not root), active mode, every folder on tmpfs, the
# server on one core and the clients on the other (TALLOW_BENCH_SPLIT=0 leaves
# them to the scheduler). file_transfer_bench starts the server and runs every
# tool, the repetitions interleaved so that a busy moment of the machine hits
# all tools alike; this script prints each tool's median and best time, its
# speed as a fraction of the raw loopback ceiling (the faster of the ceiling's
# two senders), and Tallow's speed as a ratio of the faster peer's (1.0 = as
# fast, above 1 = faster), by median and by best run.
#
#   bench/transfer_compare.sh [build folder] [repetitions]
#   TALLOW_BENCH_FILE_MIB=256 bench/transfer_compare.sh build 9
set -eu

build=${1:-build}
repetitions=${2:-7}
bench="$build/bin/file_transfer_bench"
[ -x "$bench" ] || { echo "no $bench: build the target file_transfer_bench first" >&2; exit 1; }
[ -d /dev/shm ] || { echo "/dev/shm is missing: the comparison needs tmpfs" >&2; exit 1; }
for tool in curl lftp; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

results=$(mktemp /dev/shm/tallow-transfer-XXXXXX.json)
trap 'rm -f "$results" "$results.log"' EXIT
TMPDIR=/dev/shm "$bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$results" --benchmark_out_format=json >/dev/null 2>"$results.log" ||
  { cat "$results.log" >&2; exit 1; }

python3 - "$results" <<'EOF'
import json, statistics, sys

runs = {}
label = ""
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    if b.get("error_occurred"):
        sys.exit(f"{b['name']}: {b.get('error_message')}")
    name = b["name"].split("/")[0].removeprefix("BM_")
    runs.setdefault(name, []).append(b["real_time"] / 1000.0)  # ms -> s
    label = b.get("label", label)

print(f"server: {label}; repetitions: {len(next(iter(runs.values())))}")
ceilings = [n for n in runs if n.startswith("Ceiling")]
ceiling = min(statistics.median(runs[n]) for n in ceilings)
best_ceiling = min(min(runs[n]) for n in ceilings)
print(f"{'case':<20}{'median s':>10}{'min s':>9}{'max s':>9}{'of ceiling':>12}{'best/ceiling':>14}")
for name, times in sorted(runs.items()):
    median = statistics.median(times)
    print(f"{name:<20}{median:>10.3f}{min(times):>9.3f}{max(times):>9.3f}"
          f"{ceiling / median:>12.2f}{best_ceiling / min(times):>14.2f}")
for direction in ("Download", "Upload"):
    for statistic, pick in (("median", statistics.median), ("best", min)):
        tallow = pick(runs[direction + "Tallow"])
        peers = {p: pick(runs[direction + p]) for p in ("Curl", "Lftp")}
        faster = min(peers, key=peers.get)
        print(f"{direction} ({statistic}): Tallow / faster peer ({faster}) = "
              f"{peers[faster] / tallow:.2f}   (curl {peers['Curl'] / tallow:.2f}, "
              f"lftp {peers['Lftp'] / tallow:.2f})")
EOF
