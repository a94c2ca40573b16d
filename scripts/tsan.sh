#!/usr/bin/env bash
# Runs what shares state with the loading thread under ThreadSanitizer (in build-tsan/): the tests
# of the loop, start-up and loading, shared images and resource loading, and the game played from
# its start to its board and to its end. Fails on any report, on a failed test, on a game that does
# not reach its board or does not end with status 0. The libraries' own races are suppressed
# (scripts/sanitizers/tsan.supp); ours must stay at none.
#
#   scripts/tsan.sh
#   TSAN_DISPLAY=151 scripts/tsan.sh     the tests' Xvfb on display :151 rather than the first free
#                                        one (the game's run starts an Xvfb of its own)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-tsan
PROGRAMS=(FenwixAppBase_app_tests FenwixAppBase_display_tests FenwixAppBase_resources_tests Game_shell_tests)
FILTER='*Loading*:*Loaded*:*Startup*:*Scheduler*:*Shared*:*Concurrent*:*Thread*:GameFixture.*'

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWIX_TSAN=ON -DFENWIX_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target "${PROGRAMS[@]}" Game_e2e_tests quillory \
  sample_data_set

export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
export TSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1"
# The checker needs the fixed memory layout it was built for; some kernels randomise more.
RUN=(setarch "$(uname -m)" -R)
if [ -n "${TSAN_DISPLAY:-}" ]; then
  XVFB=(xvfb-run -n "$TSAN_DISPLAY" -s '-screen 0 1024x768x24 -noreset')
else
  XVFB=(xvfb-run -a -s '-screen 0 1024x768x24 -noreset')
fi

failed=0
for program in "${PROGRAMS[@]}"; do
  echo "== $program"
  "${RUN[@]}" "${XVFB[@]}" \
    "$BUILD/tests/$program" --gtest_filter="$FILTER" --gtest_brief=1 || failed=1
done

# The game itself, as a player starts it: the smoke run of the end-to-end tests plays the built
# game on an Xvfb of its own. It waits through the title for the board's new-profile dialog, makes a
# profile and answers Quit, then starts the game again and closes its window; it fails when the
# board is not reached or a run does not end with status 0, which the checker's exit code (66) on a
# report also makes. The game's reports come out on the test's stderr.
echo "== quillory"
LOG=$BUILD/tsan-game.log
if ! "${RUN[@]}" "$BUILD/tests/Game_e2e_tests" --gtest_filter='GameSmokeE2ETest.*' >"$LOG" 2>&1 ||
  ! grep -q '^\[  PASSED  \] 1 test\.' "$LOG"; then
  echo "quillory: the run failed (in $LOG):"
  grep -B2 -A8 "Failure" "$LOG" | head -60
  failed=1
fi
if grep -q "WARNING: ThreadSanitizer" "$LOG"; then
  echo "quillory: ThreadSanitizer reports (in $LOG):"
  grep -A30 "WARNING: ThreadSanitizer" "$LOG" | head -120
  failed=1
elif [ "$failed" -eq 0 ]; then
  echo "quillory: the board reached, both runs ended with status 0, no report"
fi
exit $failed
