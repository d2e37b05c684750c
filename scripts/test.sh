#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer configurations and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

for preset in release asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
done

# The release suite first, the sanitizer suite last, so ctest's summary closes the output.
status=0
for preset in release asan; do
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j "${jobs}" || status=$?
done
exit ${status}
