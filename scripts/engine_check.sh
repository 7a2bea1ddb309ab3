#!/usr/bin/env bash
# Checks that Phaser 3 and PixiJS 8 draw a trimmed, aliased, multi-page JSON
# atlas of real sprites exactly: packs the sprites of bench/supertux_sprites.py
# from images/creatures into 512 x 512 pages, draws every frame with each
# engine in headless Chromium and compares the pixels with the source
# pictures. Without options it checks two atlases: --trim --alias --multipack,
# which both engines must draw exactly, and the same packed by maxrects with
# --rotate, which PixiJS must draw exactly; Phaser 3 draws no turned frame
# upright (its WebGL renderer mirrors the area it reads), so there it must
# draw every upright frame exactly and its line tells how many turned ones
# are wrong. A third pass writes the first atlas's textures as lossless WebP
# (-o sheet.webp), which both engines must draw exactly. A fourth writes the
# first atlas as -f phaser3, which Phaser 3's load.multiatlas must draw
# exactly, and as -f css, whose classes Chromium must draw exactly. A fifth
# checks that PixiJS takes the pivots and nine-slice borders of a JSON atlas
# and stretches its panels as it stretches their source pictures. A sixth
# packs the sprites with --detect-sets --trim --trim-mode set and plays every
# animation with PixiJS's AnimatedSprite, each frame at its anchor, which must
# land exactly where the untrimmed frame would. Needs chromium and
# the npm registry (the engines are cached in TESSARIN_ENGINES_DIR, default
# ~/.cache/tessarin-engines).
#
#   scripts/engine_check.sh [PACKER [PACKER OPTIONS...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build/tessarin-pack}
shift || true
engines=${TESSARIN_ENGINES_DIR:-$HOME/.cache/tessarin-engines}
work=$(mktemp -d)
server=
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ ! -f "$engines/node_modules/phaser/dist/phaser.min.js" ]; then
  mkdir -p "$engines"
  (cd "$engines" && npm init -y >/dev/null && npm install --silent phaser@3 pixi.js@8 >/dev/null)
fi
cp "$root"/scripts/engine_check/*.html "$root"/scripts/engine_check/*.js "$work/"
mkdir -p "$work/engines" "$work/atlas" "$work/sources"
cp "$engines/node_modules/phaser/dist/phaser.min.js" "$engines/node_modules/pixi.js/dist/pixi.min.js" "$work/engines/"

# Sprites of one folder tree, copied under names that are unique by path.
"$root/bench/supertux_sprites.py" | grep '/creatures/' | while read -r file; do
  name=$(echo "${file#*/images/creatures/}" | tr '/' '_')
  cp "$file" "$work/sources/$name"
done

# The cells of the grid the page draws into, and the expected pixels: each
# source picture's straight RGBA as its file holds it (no colour management),
# copied into its cell.
python3 - "$work" <<'PY'
import glob, json, os, subprocess, sys
work, width = sys.argv[1], 2048
sources, cells, x, y, row = {}, {}, 0, 0, 0
for path in sorted(glob.glob(os.path.join(work, 'sources', '*.png'))):
    name = os.path.basename(path)[:-4]
    w, h = map(int, subprocess.check_output(['identify', '-format', '%w %h', path]).split())
    if x + w > width:
        x, y, row = 0, y + row + 1, 0
    sources[name] = {'w': w, 'h': h}
    cells[name] = {'x': x, 'y': y}
    x, row = x + w + 1, max(row, h)
height = y + row
expected = bytearray(width * height * 4)
for name, cell in cells.items():
    w, h = sources[name]['w'], sources[name]['h']
    rgba = subprocess.check_output(['convert', os.path.join(work, 'sources', name + '.png'), '-depth', '8', 'RGBA:-'])
    for r in range(h):
        at = ((cell['y'] + r) * width + cell['x']) * 4
        expected[at:at + w * 4] = rgba[r * w * 4:(r + 1) * w * 4]
open(os.path.join(work, 'expected.rgba'), 'wb').write(expected)
json.dump({'width': width, 'height': height, 'cells': cells, 'sources': sources}, open(os.path.join(work, 'grid.json'), 'w'))
PY

# Packs the sources with the options, draws the atlas with both engines and
# prints their result lines.
check_atlas() {
  rm -rf "$work/atlas"
  mkdir "$work/atlas"
  cp "$work/expected.rgba" "$work/atlas/"
  "$packer" "$work"/sources/*.png -o "$work/atlas/sheet.${texture:-png}" -f json-hash -W 512 -H 512 -q "$@"
  python3 - "$work" <<'PY'
import glob, json, os, sys
work = sys.argv[1]
descriptors = sorted(glob.glob(os.path.join(work, 'atlas', '*.json')))
pages = [{'json': 'atlas/' + os.path.basename(p), 'image': 'atlas/' + json.load(open(p))['meta']['image']}
         for p in descriptors]
turned = sorted(name for p in descriptors for name, frame in json.load(open(p))['frames'].items()
                if frame.get('rotated'))
with open(os.path.join(work, 'atlas', 'cases.js'), 'w') as f:
    f.write('const GRID = ' + open(os.path.join(work, 'grid.json')).read() + ';\nconst PAGES = ' + json.dumps(pages) +
            ';\nconst TURNED = ' + json.dumps(turned) + ';\n')
PY
  chromium --headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader \
    --virtual-time-budget=60000 --dump-dom "http://127.0.0.1:$port/check.html" 2>/dev/null |
    sed -n '/<pre id="result">/,/<\/pre>/p' | sed 's/<[^>]*>//g'
}

# The formats written from templates: Phaser 3 loads the phaser3 multi-atlas
# with load.multiatlas, and Chromium draws an element of each css class; each
# must draw every frame of the trimmed, aliased, multi-page atlas exactly.
check_templates() {
  rm -rf "$work/atlas"
  mkdir "$work/atlas"
  cp "$work/expected.rgba" "$work/atlas/"
  "$packer" "$work"/sources/*.png -o "$work/atlas/sheet.png" -f phaser3 -W 512 -H 512 -q --trim --alias --multipack
  printf 'const GRID = %s;\nconst PAGES = [{"json": "atlas/sheet.json"}];\nconst TURNED = [];\n' \
    "$(cat "$work/grid.json")" >"$work/atlas/cases.js"
  chromium --headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader \
    --virtual-time-budget=60000 --dump-dom "http://127.0.0.1:$port/multiatlas.html" 2>/dev/null |
    sed -n '/<pre id="result">/,/<\/pre>/p' | sed 's/<[^>]*>//g' | sed '/^$/d'
  "$packer" "$work"/sources/*.png -o "$work/atlas/sheet.png" -f css -W 512 -H 512 -q --trim --alias --multipack
  "$root/scripts/engine_check/css_check.py" "$work" "$port"
}

# Packs pictures with pivots and nine-slice borders (one given by a nine-patch
# file) and prints PixiJS's result line: its textures must carry them, and
# each panel must stretch as its source picture does.
check_marks() {
  rm -rf "$work/marks"
  python3 "$root/scripts/engine_check/marks.py" "$work"
  mkdir "$work/marks/atlas"
  cp "$root/scripts/engine_check/marks.html" "$root/scripts/engine_check/marks.js" "$work/marks/"
  "$packer" "$work"/marks/src/{hero.png,panel.png,button.9.png} -o "$work/marks/atlas/sheet.png" -f json-hash \
    -W 128 -H 128 --trim -q --pivot hero=0.5,1 --default-pivot 0.25,0.75 --nine-slice panel=5,4,6,3
  # A first Chromium may give up on the page before its drawing starts; the
  # page is loaded again until it tells its result.
  local result=running
  for _ in 1 2 3; do
    result=$(chromium --headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader \
      --virtual-time-budget=60000 --dump-dom "http://127.0.0.1:$port/marks/marks.html" 2>/dev/null |
      sed -n '/<pre id="result">/,/<\/pre>/p' | sed 's/<[^>]*>//g')
    [ "$result" != running ] && break
  done
  echo "$result"
}

# Packs the sources with --detect-sets --trim --trim-mode set onto one page
# and plays every animation with PixiJS's AnimatedSprite, every frame at its
# anchor; prints its result line.
check_animation() {
  rm -rf "$work/atlas"
  mkdir "$work/atlas"
  cp "$work/expected.rgba" "$work/atlas/"
  "$packer" "$work"/sources/*.png -o "$work/atlas/sheet.png" -f json-hash --size auto -q \
    --detect-sets --trim --trim-mode set
  python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
atlas = json.load(open(os.path.join(work, 'atlas', 'sheet.json')))
pages = [{'json': 'atlas/sheet.json', 'image': 'atlas/' + atlas['meta']['image']}]
with open(os.path.join(work, 'atlas', 'cases.js'), 'w') as f:
    f.write('const GRID = ' + open(os.path.join(work, 'grid.json')).read() + ';\nconst PAGES = ' + json.dumps(pages) +
            ';\nconst TURNED = [];\nconst ANIMATIONS = ' + json.dumps(atlas['animations']) + ';\n')
PY
  chromium --headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader \
    --virtual-time-budget=600000 --dump-dom "http://127.0.0.1:$port/animation.html" 2>/dev/null |
    sed -n '/<pre id="result">/,/<\/pre>/p' | sed 's/<[^>]*>//g'
}

port=$((20000 + RANDOM % 20000))
(cd "$work" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server=$!
sleep 1
if [ $# -gt 0 ]; then
  result=$(check_atlas "$@")
  echo "$result"
  [ "$(echo "$result" | grep -c ' OK:')" -eq 2 ]
  exit
fi
upright=$(check_atlas --trim --alias --multipack)
echo "--trim --alias --multipack:"
echo "$upright"
turned=$(check_atlas --packer maxrects --rotate --trim --alias --multipack)
echo "--packer maxrects --rotate --trim --alias --multipack:"
echo "$turned"
texture=webp
webp=$(check_atlas --trim --alias --multipack)
echo "--trim --alias --multipack -o sheet.webp:"
echo "$webp"
templates=$(check_templates)
echo "-f phaser3, -f css --trim --alias --multipack:"
echo "$templates"
marks=$(check_marks)
echo "--pivot --default-pivot --nine-slice and a nine-patch:"
echo "$marks"
animation=$(check_animation)
echo "--detect-sets --trim --trim-mode set, animations played:"
echo "$animation"
echo "$animation" | grep -q '^PixiJS animations OK:'
[ "$(echo "$upright" | grep -c ' OK:')" -eq 2 ]
echo "$marks" | grep -q '^PixiJS OK:'
[ "$(echo "$webp" | grep -c ' OK:')" -eq 2 ]
[ "$(echo "$templates" | grep -Ec '^(Phaser multiatlas|CSS) OK:')" -eq 2 ]
echo "$turned" | grep -q '^PixiJS OK:'
echo "$turned" | grep -Eq '^Phaser (OK|FAILED): ([0-9]+) of \2 frames drawn.* 0 upright'
