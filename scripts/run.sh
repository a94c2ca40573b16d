#!/usr/bin/env bash
# Installs the dependencies, builds the game and its placeholder data set with full optimisation,
# and starts the game on it. Only the game and its data are built (in build-run/, apart from the
# test build in build/): no test program or benchmark stands between a fresh clone and the window.
# build-run/Game/quillory finds build-run/data by itself. Closing the window quits and writes the
# settings.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DFENWIX_BENCHMARKS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target quillory sample_data_set
exec build-run/Game/quillory "$@"
