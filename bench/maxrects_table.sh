#!/usr/bin/env bash
# The atlas sizes of the packers side by side on the real sprites of
# bench/supertux_sprites.py with --trim --alias --size auto: Tessarin's first
# fit (as given and sorted by area), MaxRects with each heuristic and best,
# best with --rotate, and best with --size-rule any, without and with
# --rotate; then, in the same run, free-tex-packer-core
# 0.3.9 and maxrects-packer 2.7.4 (installed from the npm registry into
# TESSARIN_PEERS_DIR, default ~/.cache/tessarin-peers). Each row: texture
# size, used area (the pages' bounding boxes of their frames), that divided
# by the unique trimmed pictures' reserved area (each grown by the 1-pixel
# spacing), pages at 512 x 512 with --multipack, and the pack phase's time.
#
#   bench/maxrects_table.sh [PACKER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build/tessarin-pack}
peers=${TESSARIN_PEERS_DIR:-$HOME/.cache/tessarin-peers}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -d "$peers/node_modules/free-tex-packer-core" ]; then
  mkdir -p "$peers"
  (cd "$peers" && npm init -y >/dev/null && npm install --silent free-tex-packer-core@0.3.9 maxrects-packer@2.7.4 >/dev/null)
fi
mapfile -t sprites < <("$root/bench/supertux_sprites.py")

# Frames of a JSON hash descriptor: "page x y w h" per unique frame, w x h
# the area it covers (a rotated frame's turned).
frames() {
  python3 - "$@" <<'PY'
import json, sys
seen = set()
for page, path in enumerate(sys.argv[1:]):
    for frame in json.load(open(path))['frames'].values():
        f = frame['frame']
        w, h = (f['h'], f['w']) if frame.get('rotated') else (f['w'], f['h'])
        seen.add((page, f['x'], f['y'], w, h))
for f in sorted(seen):
    print(*f)
PY
}

row() {
  local name=$1; shift
  "$packer" "${sprites[@]}" -o "$work/one.png" -f json-hash --trim --alias --size auto --timings -q "$@" \
    2> "$work/timings"
  rm -f "$work"/pages*
  "$packer" "${sprites[@]}" -o "$work/pages.png" -f json-hash --trim --alias -W 512 -H 512 --multipack -q "$@"
  frames "$work/one.json" > "$work/frames"
  python3 - "$name" "$work/frames" "$work/one.json" "$(ls "$work"/pages-*.json | wc -l)" \
    "$(sed -n 's/^pack \([0-9]*\) ms/\1/p' "$work/timings")" <<'PY'
import json, sys
name, frames, descriptor, pages, ms = sys.argv[1:]
rows = [list(map(int, line.split())) for line in open(frames)]
size = json.load(open(descriptor))['meta']['size']
used = max(x + w for _, x, _, w, _ in rows) * max(y + h for _, _, y, _, h in rows)
reserved = sum((w + 1) * (h + 1) for *_, w, h in rows)
print(f"{name}\t{size['w']} x {size['h']}\t{used}\t{used / reserved:.3f}\t{pages}\t{ms}")
PY
}

printf 'packer\ttexture\tused area\tused / reserved\tpages at 512\tpack ms\n'
row "first fit"
row "first fit, sorted by area" --sort area
for heuristic in best-short-side best-long-side best-area bottom-left contact-point best; do
  row "maxrects $heuristic" --packer maxrects --heuristic "$heuristic"
done
row "maxrects best --rotate" --packer maxrects --rotate
row "maxrects best, size rule any" --packer maxrects --size-rule any
# The peers pack the same rectangles upright, and turn them where they may.
frames "$work/one.json" | awk '{print $4, $5}' > "$work/rects"
row "maxrects best --rotate, size rule any" --packer maxrects --rotate --size-rule any
node "$root/bench/maxrects/peers.mjs" "$peers" "$work/rects" "${sprites[@]}"
