#!/usr/bin/env bash
# The program itself on every sample model: `wishbottle --no-render --autoplay --scene cube
# --model FILE` tours every demo with the model and exits 0 for each file make_demo_art
# writes (the small models of SampleModels.h and the knot).
#   tests/demos/TourSampleModels.sh BIN_DIR
set -euo pipefail
BIN="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
"$BIN/make_demo_art" --samples "$DIR/models" >/dev/null
failed=0
for model in "$DIR"/models/*; do
    if "$BIN/wishbottle" --no-render --autoplay --scene cube --model "$model" \
        --data-dir "$(mktemp -d -p "$DIR")" >"$DIR/out" 2>&1; then
        echo "$(basename "$model"): $(grep 'demo tour: every demo performed' "$DIR/out")"
    else
        echo "$(basename "$model"): exit $?: $(grep 'demo tour' "$DIR/out" | tail -1)"
        failed=1
    fi
done
exit $failed
