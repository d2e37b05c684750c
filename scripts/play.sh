#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game. Extra arguments go
# to the game (see: scripts/play.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target holdout
exec build/release/app/holdout "$@"
