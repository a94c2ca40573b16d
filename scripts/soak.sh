#!/usr/bin/env bash
# Plays the built game at random (clicks, drags, keys, now and then the close button) on a display
# of its own, under AddressSanitizer and UndefinedBehaviorSanitizer with leak detection, restarting
# it after each quit, for the given time. Fails on a crash, a sanitizer report, a hang (no frame for
# 10 s) or resident memory that keeps growing. The game's stderr of each run is kept in
# build-sanitize/tests/e2e/soak/; the seed is printed, FENWIX_SOAK_SEED=<seed> plays the same
# input again.
#
#   scripts/soak.sh [seconds]      default 60 (as in CI); scripts/soak.sh 1800 for half an hour
set -euo pipefail
cd "$(dirname "$0")/.."

SOAK_SECONDS=${1:-60}
BUILD=build-sanitize

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DFENWIX_SANITIZE=ON -DFENWIX_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target Game_e2e_tests sample_data_set

export SDL_AUDIODRIVER=dummy
# The leak checker scans no dynamic TLS, as in scripts/test.sh.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1
FENWIX_SOAK_SECONDS=$SOAK_SECONDS "$BUILD/tests/Game_e2e_tests" --gtest_filter='GameSoakE2ETest.*'
