#!/bin/sh
# Tallow's paste of a folder of 1,000 files of 4 KiB, and tallow-run running
# the same copy recorded as a transaction, beside lftp's `mirror`
# (one connection), down and up on loopback against vsftpd (pyftpdlib when not
# root), active mode, every folder on tmpfs. paste_folder_bench starts the
# server and runs the tools, the repetitions interleaved so that a busy
# moment of the machine hits them alike; this script prints the median time of
# each, Tallow's speed as a ratio of lftp's (1.0 = as fast, above 1 = faster)
# from the medians and from the best runs,
# and the commands Tallow sent per file.
#
#   bench/paste_compare.sh [build folder] [repetitions]
set -eu

build=${1:-build}
repetitions=${2:-7}
bench="$build/bin/paste_folder_bench"
[ -x "$bench" ] || { echo "no $bench: build the target paste_folder_bench first" >&2; exit 1; }
[ -d /dev/shm ] || { echo "/dev/shm is missing: the comparison needs tmpfs" >&2; exit 1; }
command -v lftp >/dev/null || { echo "lftp is not installed" >&2; exit 1; }

results=$(mktemp /dev/shm/tallow-paste-XXXXXX.json)
trap 'rm -f "$results" "$results.log" "$results.out"' EXIT
TMPDIR=/dev/shm "$bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$results" --benchmark_out_format=json >"$results.out" 2>"$results.log" ||
  { cat "$results.log" >&2; exit 1; }

python3 - "$results" <<'PY'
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
print(f"{'case':<16}{'median s':>10}{'min s':>9}{'max s':>9}")
for name, times in sorted(runs.items()):
    print(f"{name:<16}{statistics.median(times):>10.3f}{min(times):>9.3f}{max(times):>9.3f}")
for direction in ("Down", "Up"):
    lftp = runs[direction + "Lftp"]
    for tool, name in (("Tallow", "paste"), ("TallowRun", "tallow-run")):
        tallow = runs[direction + tool]
        # On a busy machine the best runs say more than the medians.
        print(f"{direction}: {name} / lftp = {statistics.median(lftp) / statistics.median(tallow):.2f}"
              f" (medians), {min(lftp) / min(tallow):.2f} (best runs)")
PY
grep -E '^(download|upload):' "$results.out"
