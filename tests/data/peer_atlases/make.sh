#!/bin/sh
# Makes the free peer's atlas of the example sprites once: free-tex-packer-core
# 0.3.9 from npm, cached outside the repository, packs them as a JSON hash with
# trimming and rotation. The output is committed; run this again only to
# remake it. TESSARIN_PEERS_DIR: where npm keeps the peer (default
# ~/.cache/tessarin-peers).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../../examples" && pwd)
peers=${TESSARIN_PEERS_DIR:-$HOME/.cache/tessarin-peers}
mkdir -p "$peers"
if [ ! -d "$peers/node_modules/free-tex-packer-core" ]; then
  npm install --prefix "$peers" --no-audit --no-fund free-tex-packer-core@0.3.9 >/dev/null
fi
node "$here/make.mjs" "$peers" "$here" "$examples"/sprites/*.png "$examples"/ball_strip.png
