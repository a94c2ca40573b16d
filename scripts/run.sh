#!/usr/bin/env bash
# Installs the dependencies, builds the program and runs it. Until the game can be played, this
# runs the framework's demo: a window with the running loop, a sound on every click, music, and
# the settings file written on quit (Escape or closing the window).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/tools/appdemo "$@"
