#!/usr/bin/env bash
# The whole job on real sprites, Tessarin against free-tex-packer-core, run
# alternately: the sprites of bench/supertux_sprites.py into one 4096 x 4096
# PNG with a JSON hash descriptor, 1 pixel apart, neither trimmed nor rotated.
# Prints the medians of the wall times, their ratio and Tessarin's phases.
#
#   bench/peer_compare.sh [PACKER] [RUNS]
#
# free-tex-packer-core comes from the npm registry into a cache folder
# (TESSARIN_PEER_DIR, default ~/.cache/tessarin-peer); it is never part of
# the build or the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build-release/tessarin-pack}
runs=${2:-5}
peer=${TESSARIN_PEER_DIR:-$HOME/.cache/tessarin-peer}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -d "$peer/node_modules/free-tex-packer-core" ]; then
  mkdir -p "$peer"
  (cd "$peer" && npm init -y >/dev/null && npm install --silent free-tex-packer-core >/dev/null)
fi
cat > "$peer/run.js" <<'JS'
const fs = require('fs');
const path = require('path');
const packer = require('free-tex-packer-core');
const [list, out] = process.argv.slice(2);
const files = fs.readFileSync(list, 'utf8').split('\n').filter(Boolean);
const images = files.map((file) => ({ path: file, contents: fs.readFileSync(file) }));
packer(images, { textureName: 'peer', width: 4096, height: 4096, fixedSize: true, padding: 1, allowRotation: false,
                 allowTrim: false, detectIdentical: false, exporter: 'JsonHash', removeFileExtension: true },
  (result, error) => {
    if (error) { console.error(error); process.exit(1); }
    for (const item of result) fs.writeFileSync(path.join(out, item.name), item.buffer);
  });
JS
"$root/bench/supertux_sprites.py" > "$work/list"
mapfile -t sprites < "$work/list"

seconds() {  # command...: its wall time in seconds
  local start
  start=$(date +%s.%N)
  "$@" > /dev/null
  echo "$(date +%s.%N) - $start" | bc
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

for ((i = 0; i < runs; i++)); do
  seconds "$packer" "${sprites[@]}" -o "$work/sheet.png" -f json-hash -W 4096 -H 4096 -q >> "$work/tessarin.txt"
  seconds node "$peer/run.js" "$work/list" "$work" >> "$work/peer.txt"
  "$packer" "${sprites[@]}" -o "$work/sheet.png" -f json-hash -W 4096 -H 4096 -q --timings 2>> "$work/phases.txt"
done
t=$(median < "$work/tessarin.txt") p=$(median < "$work/peer.txt")
printf '%d sprites, medians of %d runs: tessarin-pack %.3f s, free-tex-packer-core %.3f s: %.1fx faster\n' \
  "${#sprites[@]}" "$runs" "$t" "$p" "$(echo "$p / $t" | bc -l)"
for phase in read decode load pack compose encode write; do
  printf '  %-8s %6.0f ms\n' "$phase" "$(awk -v p="$phase" '$1 == p {print $2}' "$work/phases.txt" | median)"
done
