#!/usr/bin/env bash
# Builds the libFuzzer programs in fuzz/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/) and runs each for a bounded time, starting from its seeds in fuzz/corpus/<reader>/.
# Fails on any finding: a crash, a sanitizer report, a failed check, a leak, a hang or a blow-up.
#
#   scripts/fuzz.sh [seconds per target]      default 60; CI (scripts/test.sh) uses 15
#
# Longer local run, an hour per target, four at a time:
#   FUZZ_JOBS=4 scripts/fuzz.sh 3600
# FUZZ_JOBS (default: the cores, at most 4) targets run at once, one core each; FUZZ_TARGETS
# picks some, e.g. FUZZ_TARGETS="XMLParserFuzz ProfileFuzz". The inputs each
# run discovers stay in build-fuzz/corpus/<reader>/, so a later run goes on from there. A finding
# is kept as build-fuzz/findings/<Target>/crash-* (or leak-, timeout-, oom-) with the target's
# log beside it, until the next run of that target; reproduce it with
# build-fuzz/fuzz/<Target> <file>, then turn it into a regression test under tests/.
# Besides the hand-made seeds, each run starts from those that fuzz_seeds writes into
# build-fuzz/seeds/<reader>/ from the generated data set and the game's own saved profiles.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
CORES=$(nproc)
JOBS=${FUZZ_JOBS:-$(( CORES < 4 ? CORES : 4 ))}
BUILD=build-fuzz

# A fresh build directory is made with Ninja; one that exists keeps its generator. Line tables are
# all the debug information a finding's stack needs.
GENERATOR=()
[ -f "$BUILD/CMakeCache.txt" ] || GENERATOR=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$BUILD" "${GENERATOR[@]}" -DFENWIX_FUZZ=ON -DFENWIX_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$BUILD" --target fuzz_targets -j "$JOBS"
rm -rf "$BUILD/seeds"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$BUILD/fuzz/fuzz_seeds" "$BUILD/seeds" \
  >"$BUILD/seeds.log" 2>&1 || { echo "fuzz_seeds failed:"; tail -n 20 "$BUILD/seeds.log"; exit 1; }

# The XML-based readers share one dictionary of tokens.
dictionary_for() {
  case $1 in
    xmlparser|settingsfile|propertiesparser|stringtable|resourcemanifest|scenesounds) echo "-dict=fuzz/xml.dict" ;;
    descparser|fontdata) echo "-dict=fuzz/desc.dict" ;;
  esac
}

# A whole profile loads scenes and mini-games: one input may take seconds under the sanitizers.
timeout_for() {
  case $1 in
    gameprofile) echo "-timeout=60" ;;
    *) echo "-timeout=10" ;;
  esac
}

run_target() {
  local target=$1
  local reader
  reader=$(echo "${target%Fuzz}" | tr '[:upper:]' '[:lower:]')
  local findings=$BUILD/findings/$target
  rm -rf "$findings"
  mkdir -p "$findings" "$BUILD/corpus/$reader"
  local seeds=()
  [ -d "fuzz/corpus/$reader" ] && seeds+=("fuzz/corpus/$reader")
  [ -d "$BUILD/seeds/$reader" ] && seeds+=("$BUILD/seeds/$reader")
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$BUILD/fuzz/$target" -max_total_time="$SECONDS_PER_TARGET" $(timeout_for "$reader") -rss_limit_mb=2048 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/" $(dictionary_for "$reader") \
      "$BUILD/corpus/$reader" "${seeds[@]}" >"$findings/log" 2>&1; then
    echo "$target: $(grep -o 'number_of_executed_units: [0-9]*' "$findings/log" | grep -o '[0-9]*') runs" \
      "in ${SECONDS_PER_TARGET} s, no finding"
  else
    echo "$target: FINDING (log and input in $findings/)"
    tail -n 40 "$findings/log"
    return 1
  fi
}

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a TARGETS <<<"$FUZZ_TARGETS"
else
  TARGETS=()
  for source in fuzz/*Fuzz.cpp; do
    TARGETS+=("$(basename "$source" .cpp)")
  done
fi

failed=0
running=0
for target in "${TARGETS[@]}"; do
  if (( running >= JOBS )); then
    wait -n || failed=1
    running=$(( running - 1 ))
  fi
  run_target "$target" &
  running=$(( running + 1 ))
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$(( running - 1 ))
done
exit $failed
