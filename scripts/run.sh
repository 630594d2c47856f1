#!/usr/bin/env bash
# Builds the program and starts it in ./data (its Ing.dat and Recipe.Dat live there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
mkdir -p "${SAPOREL_DATA_DIR:-$root/data}"
cd "${SAPOREL_DATA_DIR:-$root/data}"
exec "$root/build/saporel"
