#!/usr/bin/env bash
# Builds Quillet (and the fake instrument) and starts it on the current profile of the local data
# folder; a fresh folder gets the default profile, listening on UDP port 50005.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillet fake-instrument
exec build/app/quillet "$@"
