#!/usr/bin/env bash
# Sets up, builds the command-line packer and packs the examples: the sprites
# folder and the sample project with its animation set, into out/examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BENCH=OFF > /dev/null
cmake --build build-release --target tessarin-pack -j "$(nproc)"

out=out/examples
mkdir -p "$out"
build-release/tessarin-pack examples/sprites examples/ball.tsp \
  --sort area -W 128 -H 128 -o "$out/atlas.png" -f tessimage --save-project "$out/atlas.tsp"
echo "Texture:    $out/atlas.png"
echo "Descriptor: $out/atlas.tsi"
echo "Project:    $out/atlas.tsp"
