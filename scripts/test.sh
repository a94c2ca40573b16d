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
# Mesa's software renderer draws on the calling thread: each test process starts without a pool of
# worker threads (a tenth of a window test's start), and its end leaves none for the leak checker.
export LP_NUM_THREADS=0

# Runs the command on an Xvfb of its own. The server picks a display number no other server holds
# (-displayfd), so that it cannot collide with another suite's or a test's private server.
with_display() {
  local fifo number server status
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fifo" 2>/dev/null &
  server=$!
  read -r number <"$fifo" || number=""
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  status=0
  DISPLAY=":$number" "$@" || status=$?
  kill "$server"
  wait "$server" 2>/dev/null || true
  return "$status"
}

# The output of each entry that failed or was skipped (the names of those given), again, after
# ctest's summary: the end of a long log says why. Of an entry that ran a suite's tests, the tests
# that passed are left out.
print_failures() {
  local temporary=$1/Testing/Temporary skipped=$2 name
  {
    if [ -f "$temporary/LastTestsFailed.log" ]; then cut -d: -f2- "$temporary/LastTestsFailed.log"; fi
    printf '%s\n' "$skipped"
  } | while read -r name; do
    [ -n "$name" ] || continue
    echo "=== $name"
    awk -v test="$name" '/^[0-9]+\/[0-9]+ Test: / { shown = substr($0, index($0, "Test: ") + 6) == test }
      shown && /^<end of output>/ { shown = 0 } shown' "$temporary/LastTest.log" |
      awk '/^\[ RUN      \]/ { block = $0 "\n"; inside = 1; next }
        inside { block = block $0 "\n" }
        inside && /^\[       OK \]/ { inside = 0; block = ""; next }
        inside && /^\[  (FAILED  |SKIPPED )\]/ { printf "%s", block; inside = 0; block = ""; next }
        !inside { print }
        END { if (inside) printf "%s", block }' | tail -n 120
  done
}

# Every label (headless, window, e2e, slow) runs, the soak included (GameSoakE2ETest, a minute of
# random play; scripts/soak.sh runs it longer); each test runs once, and the time each build's
# tests took is printed. Every test must run here: an entry that ctest reports skipped (one of its
# tests was) fails the suite, whether or not ctest counts it as failed.
# A fresh build directory is made with Ninja; one that exists keeps its generator.
run_suite() {
  local dir=$1; shift
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
  local start=$SECONDS
  cmake --build "$dir" -j "$JOBS"
  echo "Building $dir took $((SECONDS - start)) s"
  start=$SECONDS
  local status=0 skipped
  with_display ctest --test-dir "$dir" -j "$JOBS" --output-on-failure | tee "$dir/ctest.log" || status=$?
  echo "Tests in $dir took $((SECONDS - start)) s"
  if ! skipped=$(scripts/skipped-tests.sh "$dir/ctest.log"); then
    echo "Tests were skipped in $dir: every test must run here" >&2
    status=1
  fi
  if [ "$status" -ne 0 ]; then
    print_failures "$dir" "$skipped"
    return "$status"
  fi
}

# Line tables are all the debug information CI uses (a sanitizer's or a crash's stack); a full
# one costs a quarter of the compile time.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWIX_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# Leaks are reported at each test program's end and fail it; the libraries' own are suppressed.
# The leak checker scans no dynamic TLS blocks (intercept_tls_get_addr=0): its record of them, kept
# from intercepted calls, was left with a wild block in processes that had run Mesa, and reading it
# crashed the checker at exit ("Tracer caught signal 11") in two of five runs of a window test
# twelve at a time.
# Not scanning a root can only report more, never hide a leak.
# -O1, as the sanitizers advise: every check stays, and the computing tests run about twice as fast.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFENWIX_SANITIZE=ON -DFENWIX_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"

# 15 s per reader, at most four at a time: under a minute and a half on four cores; every reader
# first runs all its seeds. For a longer search
# run scripts/fuzz.sh yourself, e.g. "scripts/fuzz.sh 3600" for an hour per reader.
scripts/fuzz.sh 15
