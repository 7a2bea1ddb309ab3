#!/usr/bin/env bash
# Packs a set of real sprites with the pipeline options and prints one table
# row per option set: texture size, used area against the unique pictures'
# area, PNG bytes and the median wall time of several runs.
#
#   bench/pipeline_table.sh [PACKER] [RUNS]
#
# The sprites are those of bench/supertux_sprites.py; PACKER defaults to a Release build in
# build-release. Used area: the smallest rectangle from the texture's top-left
# corner that holds every frame. Unique area: the sum of the frames' areas,
# each place counted once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build-release/tessarin-pack}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/supertux_sprites.py" > "$work/list"
mapfile -t sprites < "$work/list"
echo "${#sprites[@]} sprites" >&2

echo "| options | texture | used area | unique frames' area | used / unique | PNG bytes | time (median of $runs) |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
for options in "" "--sort area" "--trim" "--trim --sort area" "--trim --alias" "--trim --alias --sort area"; do
  times=()
  for ((run = 0; run < runs; ++run)); do
    start=$(date +%s.%N)
    # shellcheck disable=SC2086  # the options are words
    "$packer" "${sprites[@]}" -o "$work/sheet.png" -f json-hash --size auto -q $options
    times+=("$(echo "$(date +%s.%N) - $start" | bc)")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  bytes=$(stat -c %s "$work/sheet.png")
  python3 - "$work/sheet.json" "${options:-(default)}" "$bytes" "$median" <<'EOF'
import json, sys
atlas = json.load(open(sys.argv[1]))
frames = [f['frame'] for f in atlas['frames'].values()]
width = max(f['x'] + f['w'] for f in frames)
height = max(f['y'] + f['h'] for f in frames)
unique = sum(f['w'] * f['h'] for f in {(f['x'], f['y']): f for f in frames}.values())
size = atlas['meta']['size']
print(f"| `{sys.argv[2]}` | {size['w']} x {size['h']} | {width * height:,} | {unique:,} | "
      f"{width * height / unique:.2f} | {int(sys.argv[3]):,} | {float(sys.argv[4]):.2f} s |")
EOF
done
