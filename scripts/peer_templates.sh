#!/usr/bin/env bash
# Makes the fixture that shows the free texture packer's own templates render
# byte-identical in Tessarin: copies a few of the .mst files of the npm package
# free-tex-packer-core (cached in TESSARIN_PEERS_DIR, default
# ~/.cache/tessarin-peers), draws small sprites whose names need escaping,
# writes the template data of their atlas with tessarin-pack --template-data
# and renders each template with mustache.js (the renderer those templates
# were written for) into the expected files, and Tessarin's own templates of
# templates/ as well. The test run compares
# tessarin-pack --template with them and needs neither the network nor node.
#
#   scripts/peer_templates.sh [PACKER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build/tessarin-pack}
peers=${TESSARIN_PEERS_DIR:-$HOME/.cache/tessarin-peers}
fixture=$root/tests/data/peer_templates
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -f "$peers/node_modules/free-tex-packer-core/exporters/JsonHash.mst" ] ||
   [ ! -f "$peers/node_modules/mustache/mustache.js" ]; then
  mkdir -p "$peers"
  (cd "$peers" && npm install --silent free-tex-packer-core@0.3.9 mustache >/dev/null)
fi

rm -rf "$fixture"
mkdir -p "$fixture/templates" "$fixture/sprites/sub" "$fixture/expected"
for name in JsonHash JsonArray XML Css Phaser3 Cocos2d Starling Unity3D; do
  cp "$peers/node_modules/free-tex-packer-core/exporters/$name.mst" "$fixture/templates/"
done

# Trimmed pictures of several sizes, under names with the characters
# mustache.js escapes (&, ', =, `, and / from the folder).
sprite() { convert -size "$2" xc:none -fill "$3" -draw "rectangle $4" "PNG32:$fixture/sprites/$1.png"; }
sprite 'a&b' 7x5 red '1,1 4,3'
sprite "it's" 6x6 blue '0,0 5,5'
sprite 'eq=1' 9x4 green '2,0 8,2'
sprite 'tick`s' 5x7 orange '1,2 3,6'
sprite 'sub/walk' 6x6 purple '1,1 3,4'
sprite 'sub/walk1' 6x6 navy '2,1 4,4'

# The arguments tests/cli/peer_templates_test.cpp packs with.
"$packer" -q -r --names relative "$fixture/sprites" -o "$work/atlas.png" --trim -W 8 -H 8 --multipack \
  --attach sub/walk=sub/walk1 --template-data
cat > "$work/render.js" <<'JS'
const Mustache = require(process.argv[2]);
const fs = require('fs');
const [template, data] = process.argv.slice(3);
process.stdout.write(Mustache.render(fs.readFileSync(template, 'utf8'), JSON.parse(fs.readFileSync(data, 'utf8'))));
JS
# Tessarin's own templates too, whose names go through mustache.js's escaping.
for template in "$fixture"/templates/*.mst "$root"/templates/*.mst; do
  name=$(basename "$template" .mst)
  for data in "$work"/atlas-*.json; do
    page=$(basename "$data" .json)
    node "$work/render.js" "$peers/node_modules/mustache" "$template" "$data" >"$fixture/expected/$name.${page#atlas-}"
  done
done
ls "$fixture/expected"
