#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in ./build-fuzz and runs
# each for the given number of seconds (default 60), one after the other, one
# process each. Usage: scripts/fuzz.sh [seconds] [target...]
# Each target starts from its checked-in seeds (tests/fuzz/corpus/<target>);
# what it finds goes to build-fuzz/corpus/<target>, never into the tree.
# A finding stops the script with the crashing input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLOW_FUZZ=ON -DTALLOW_BUILD_GUI=OFF -DTALLOW_BUILD_TESTS=OFF -DTALLOW_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build build-fuzz --target "${targets[@]}"

# Per target: listings and cache scripts need no more than a few hundred bytes
# to reach every rule, and longer inputs only make each run slower; the cache
# script yields so many features that the entropic schedule's bookkeeping
# took a third of the time. The control connection's stream needs room for a
# line past its cap and a reply past its line limit.
declare -A extra=(
  [listing_fuzz]="-max_len=1024"
  [remote_directory_fuzz]="-max_len=1024 -entropic=0"
  [reply_reader_fuzz]="-max_len=9000"
)

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="build-fuzz/corpus/$name"
  seeds="tests/fuzz/corpus/$name"
  mkdir -p "$corpus" "$seeds"
  log="build-fuzz/$target.log"
  echo "== $target: ${seconds}s"
  # -rss_limit_mb guards against a reader that asks for memory its input cannot fill.
  # shellcheck disable=SC2086  # the options are words
  if ! "build-fuzz/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       ${extra[$target]:-} \
       -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 \
       "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "!! $target found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | sed "s/^/   /"
done
