#!/usr/bin/env bash
# Watch mode on a real folder tree: the sprites of bench/supertux_sprites.py
# copied with their folders, packed with -r --names relative into one
# 4096 x 4096 PNG with a JSON hash descriptor. Prints the median of full runs
# and the median time from one sprite's change on disk (another sprite of the
# same size copied over it) to both outputs written by the running watch, and
# their ratio.
#
#   bench/watch_bench.sh [PACKER] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build-release/tessarin-pack}
runs=${2:-5}
work=$(mktemp -d)
watcher=
trap '[ -n "$watcher" ] && kill -INT "$watcher" 2>/dev/null; rm -rf "$work"' EXIT

images=/usr/share/games/supertux2/images
"$root/bench/supertux_sprites.py" > "$work/list"
while read -r sprite; do
  relative=${sprite#"$images"/}
  mkdir -p "$work/art/$(dirname "$relative")"
  cp "$sprite" "$work/art/$relative"
done < "$work/list"
mkdir -p "$work/out"
# Two sprites of one size: the change swaps the first's pixels for the second's.
read -r changed other < <(python3 - "$work/art" <<'PY'
import glob, struct, sys
seen = {}
for path in sorted(glob.glob(sys.argv[1] + '/**/*.png', recursive=True)):
    with open(path, 'rb') as f:
        size = struct.unpack('>II', f.read(24)[16:24])
    if size in seen:
        print(seen[size], path)
        break
    seen[size] = path
PY
)
cp "$changed" "$work/first.png"
cp "$other" "$work/second.png"

job=(-r --names relative "$work/art" -o "$work/out/game.png" -f json-hash -W 4096 -H 4096)
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now_ms() { date +%s%3N; }

for _ in $(seq "$runs"); do
  start=$(now_ms)
  "$packer" "${job[@]}" -q
  echo $(($(now_ms) - start))
done | median > "$work/full"

# Without -q the watch prints one line per run: a new line means both outputs
# were written (the line follows the write). The changes and the wait are timed
# in one process, so that starting programs costs the measure nothing.
"$packer" "${job[@]}" --watch > "$work/watch.out" &
watcher=$!
python3 - "$work" "$changed" "$runs" > "$work/change" <<'PY'
import os, shutil, statistics, sys, time
work, changed, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
out = os.path.join(work, 'watch.out')
def lines():
    with open(out) as f:
        return f.read().count('\n')
while lines() < 2:
    time.sleep(0.01)
times = []
for run in range(runs):
    before = lines()
    source = os.path.join(work, 'second.png' if run % 2 == 0 else 'first.png')
    start = time.monotonic()
    shutil.copyfile(source, changed)
    while lines() <= before:
        time.sleep(0.001)
    times.append((time.monotonic() - start) * 1000)
    time.sleep(0.3)
print(round(statistics.median(times)))
PY

full=$(cat "$work/full")
change=$(cat "$work/change")
echo "sprites: $(wc -l < "$work/list") in $(find "$work/art" -type d | wc -l) folders"
echo "full run (median of $runs): $full ms"
echo "one sprite changed to both outputs written under --watch (median of $runs): $change ms"
echo "ratio: $(awk -v c="$change" -v f="$full" 'BEGIN { printf "%.2f", c / f }') of the full run"
