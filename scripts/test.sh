#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
# The time of each step is printed, so that a slow one shows in CI's log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "packages: ${SECONDS}s"
started=$SECONDS
scripts/build.sh -DTALLOW_WERROR=ON
echo "build: $((SECONDS - started))s"
started=$SECONDS
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "tests: $((SECONDS - started))s"
