#!/usr/bin/env bash
# Checks that PixiJS 8 and Phaser 3 draw text from Tessarin's XML BMFont with
# every glyph where the font's own layout puts it: packs a font (with a sprite
# in the same atlas), draws a line with each engine's BitmapText in headless
# Chromium and compares the pixels with tessarin-text-line's picture of that
# line. The engines may place the line as a whole where their conventions
# put it; every glyph must then lie where it lies in the font's layout.
#
#   scripts/engine_check/fonts.sh [PACKER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
packer=${1:-$root/build/tessarin-pack}
line=$(dirname "$packer")/tessarin-text-line
engines=${TESSARIN_ENGINES_DIR:-$HOME/.cache/tessarin-engines}
work=$(mktemp -d)
server=
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ ! -f "$engines/node_modules/phaser/dist/phaser.min.js" ]; then
  mkdir -p "$engines"
  (cd "$engines" && npm init -y >/dev/null && npm install --silent phaser@3 pixi.js@8 >/dev/null)
fi
cp "$root/scripts/engine_check/fonts.html" "$root/scripts/engine_check/fonts.js" "$work/"
mkdir -p "$work/engines" "$work/cases"
cp "$engines/node_modules/phaser/dist/phaser.min.js" "$engines/node_modules/pixi.js/dist/pixi.min.js" "$work/engines/"
convert -size 24x16 xc:'#3080c0' "$work/sprite.png"

fonts=/usr/share/fonts/truetype
cases=()
# Packs one case: NAME FONT SIZE TEXT, then the packer's font options.
add_case() {
  local name=$1 font=$2 size=$3 text=$4
  shift 4
  "$packer" "$work/sprite.png" --font "$font:$size" -o "$work/cases/$name.png" -f bmfont-xml --size auto -q "$@"
  "$line" "$font" "$size" 1 "$text" "$work/cases/$name.pgm"
  cases+=("$name")
  printf '%s' "$text" >"$work/cases/$name.txt"
}
add_case latin "$fonts/dejavu/DejaVuSans.ttf" 32 "AVATAR Typography, Wolf. Привет, мир! Γειά σου κόσμε" \
  --chars 32-126,0x370-0x3FF,0x400-0x4FF --font-layout glyphs
printf '你好，世界！字体排版。\n' >"$work/strings.txt"
add_case cjk "$fonts/wqy/wqy-microhei.ttc" 28 "你好，世界！字体排版。" --chars-file "$work/strings.txt" --trim

# The cases for the page: each line's text, its BMFont and the expected picture's size.
python3 - "$work" "${cases[@]}" <<'PY'
import json, os, sys
work, names = sys.argv[1], sys.argv[2:]
cases = []
for name in names:
    with open(os.path.join(work, 'cases', name + '.pgm'), 'rb') as f:
        magic, size, depth = f.readline(), f.readline().split(), f.readline()
        pixels = f.read()
    open(os.path.join(work, 'cases', name + '.alpha'), 'wb').write(pixels)
    face = open(os.path.join(work, 'cases', name + '.xml'), encoding='utf-8').read().split('face="')[1].split('"')[0]
    text = open(os.path.join(work, 'cases', name + '.txt'), encoding='utf-8').read()
    size_line = open(os.path.join(work, 'cases', name + '.xml'), encoding='utf-8').read().split(' size="')[1]
    cases.append({'name': name, 'text': text, 'face': face, 'size': int(size_line.split('"')[0]),
                  'width': int(size[0]), 'height': int(size[1])})
open(os.path.join(work, 'cases.js'), 'w').write('const CASES = ' + json.dumps(cases) + ';\n')
PY

port=$((20000 + RANDOM % 20000))
(cd "$work" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server=$!
sleep 1
result=$(chromium --headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader \
  --virtual-time-budget=60000 --dump-dom "http://127.0.0.1:$port/fonts.html" 2>/dev/null |
  sed -n '/<pre id="result">/,/<\/pre>/p' | sed 's/<[^>]*>//g')
echo "$result"
[ "$(echo "$result" | grep -c ' OK:')" -eq $((2 * ${#cases[@]})) ]
