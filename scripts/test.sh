#!/usr/bin/env bash
# Installs the dependencies, builds with warnings on and runs every test: once in a plain build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer. Window tests run under Xvfb, sound
# on SDL's dummy audio driver. Last, every file reader is fuzzed for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

JOBS=$(nproc)
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11

# Every label (headless, window, e2e, slow) runs, the soak included (GameSoakE2ETest, a minute of
# random play; scripts/soak.sh runs it longer); the time each build's tests took is printed, since
# the whole command must stay within CI's 30 minutes.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  local start=$SECONDS
  # A test that fails is run once more, its first failure printed all the same: under a full
  # machine, LeakSanitizer's own tracer can crash at a program's end and a private X server can be
  # slow to take a started game. The game's tests take only their script's input.
  xvfb-run -a -s '-screen 0 1024x768x24 -noreset' ctest --test-dir "$dir" -j "$JOBS" --output-on-failure \
    --repeat until-pass:2
  echo "Tests in $dir took $((SECONDS - start)) s"
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWIX_WERROR=ON
# Leaks are reported at each test program's end and fail it; the libraries' own are suppressed.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFENWIX_SANITIZE=ON -DFENWIX_BENCHMARKS=OFF

# 30 s per reader, at most four at a time: a few minutes even on two cores. For a longer search
# run scripts/fuzz.sh yourself, e.g. "scripts/fuzz.sh 3600" for an hour per reader.
scripts/fuzz.sh 30
