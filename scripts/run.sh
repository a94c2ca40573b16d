#!/usr/bin/env bash
# Installs the dependencies, builds the program and runs it on the generated sample data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/Game/quillory "$@"
