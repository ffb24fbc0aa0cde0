#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
#   scripts/test.sh              the tests of the normal build (./build)
#   scripts/test.sh --sanitize   the same tests built with AddressSanitizer
#                                and UndefinedBehaviorSanitizer (./build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${1:-}" = "--sanitize" ]; then
  scripts/build.sh build-asan -DQUARDENT_SANITIZE=ON
  cd build-asan
  # Any finding ends the program that made it, so its test fails.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
else
  scripts/build.sh build
  cd build
fi
ctest --output-on-failure -j "$(nproc)"
