#!/usr/bin/env bash
# Sets up, builds Tessarin and opens the example project in the application.
# Without a display it packs the examples with the command-line packer instead
# and writes a screenshot of the application with the example project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BENCH=OFF > /dev/null
cmake --build build-release --target tessarin tessarin-pack -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build-release/tessarin examples/ball.tsp
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): packing the examples instead."
out=out/examples
mkdir -p "$out"
build-release/tessarin-pack examples/sprites examples/ball.tsp \
  --sort area -W 128 -H 128 -o "$out/atlas.png" -f tessimage --save-project "$out/atlas.tsp"
build-release/tessarin --screenshot "$out/tessarin.png" examples/ball.tsp
echo "Texture:    $out/atlas.png"
echo "Descriptor: $out/atlas.tsi"
echo "Project:    $out/atlas.tsp"
echo "Screenshot: $out/tessarin.png (the application with examples/ball.tsp)"
