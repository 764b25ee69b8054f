#!/usr/bin/env bash
# Builds the tests once more with AddressSanitizer and UndefinedBehaviorSanitizer
# (in ./build-sanitized, beside the ordinary ./build) and runs the whole suite
# under them. CI runs it after scripts/test.sh, which installs what is needed.
# Memory errors and undefined behaviour fail the test that meets them.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Warnings are the ordinary build's gate; sanitizers make gcc warn differently.
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLOW_SANITIZE=ON -DTALLOW_WERROR=OFF -DTALLOW_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-sanitized
echo "sanitized build: ${SECONDS}s"

# Leaks of the GUI toolkit and its libraries are theirs (lsan.supp); ours fail.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
built=$SECONDS
ctest --test-dir build-sanitized --output-on-failure -j "$(nproc)"
echo "sanitized tests: $((SECONDS - built))s"
