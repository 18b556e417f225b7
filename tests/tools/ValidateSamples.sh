#!/usr/bin/env bash
# The project's glTF writer checked by the format's own validator: make_demo_art writes its
# sample models (the knot and the small models of SampleModels.h), then the validator (npm
# gltf-validator, pinned, installed once into the build cache) reads each; any error fails.
#   tests/tools/ValidateSamples.sh BIN_DIR SOURCE_DIR
set -euo pipefail
BIN="$1"
SRC="$2"
VERSION=2.0.0-dev.3.10
CACHE="${WB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wishbottle}/gltf-validator-$VERSION"
if ! grep -qs "\"version\": \"$VERSION\"" "$CACHE/node_modules/gltf-validator/package.json"; then
    mkdir -p "$CACHE"
    [ -f "$CACHE/package.json" ] || echo '{"private": true}' > "$CACHE/package.json"
    npm install --prefix "$CACHE" --no-audit --no-fund --silent "gltf-validator@$VERSION"
fi
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
"$BIN/make_demo_art" --samples "$DIR"
node "$SRC/tests/tools/ValidateGltf.mjs" "$CACHE/node_modules" "$DIR"
