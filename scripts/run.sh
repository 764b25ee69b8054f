#!/usr/bin/env bash
# Installs what is missing, builds, and starts the explorer. Extra arguments
# are passed to tallow (the whole command line names a transaction file to run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/bin/tallow "$@"
