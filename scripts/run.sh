#!/usr/bin/env bash
# Installs the dependencies, builds the game and its placeholder data set, and starts the game on it
# (build/Game/quillory finds build/data by itself). Closing the window quits and writes the settings.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/Game/quillory "$@"
