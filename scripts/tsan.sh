#!/usr/bin/env bash
# Runs what shares state with the loading thread under ThreadSanitizer (in build-tsan/): the tests
# of the loop, start-up and loading, shared images and resource loading, and a start-up of the game
# to its board and a quit. Fails on any report. The libraries' own races are suppressed
# (scripts/sanitizers/tsan.supp); ours must stay at none.
#
#   scripts/tsan.sh
#   TSAN_DISPLAY=151 scripts/tsan.sh     its Xvfb on display :151 rather than the first free one
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-tsan
PROGRAMS=(FenwixAppBase_app_tests FenwixAppBase_display_tests FenwixAppBase_resources_tests Game_shell_tests)
FILTER='*Loading*:*Loaded*:*Startup*:*Scheduler*:*Shared*:*Concurrent*:*Thread*:GameFixture.*'

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWIX_TSAN=ON -DFENWIX_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target "${PROGRAMS[@]}" quillory sample_data_set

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

# The game itself: its start with the loading thread, a while on the board, then the quit request.
echo "== quillory"
HOME_DIR=$(mktemp -d)
LOG=$BUILD/tsan-game.log
HOME=$HOME_DIR "${RUN[@]}" "${XVFB[@]}" \
  timeout -s TERM 40 "$BUILD/Game/quillory" "$BUILD/data" 2>"$LOG" || true
rm -rf "$HOME_DIR"
if grep -q "WARNING: ThreadSanitizer" "$LOG"; then
  echo "quillory: ThreadSanitizer reports (in $LOG):"
  grep -A30 "WARNING: ThreadSanitizer" "$LOG" | head -120
  failed=1
else
  echo "quillory: no report"
fi
exit $failed
