#!/usr/bin/env bash
# Memory of a long watch: packs a folder of generated sprites with --watch,
# then rewrites one sprite after another (each with new pixels) CHANGES times,
# waiting for each run's line. Prints the watch's address space (VmSize) and
# resident memory (VmRSS) after the first run and after the last, and the
# address space gained per change; a watch that keeps nothing from old runs
# gains about nothing.
#
#   bench/watch_memory.sh [PACKER] [CHANGES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build/tessarin-pack}
changes=${2:-300}
work=$(mktemp -d)
watcher=
trap '[ -n "$watcher" ] && kill -INT "$watcher" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/art" "$work/out"
python3 - "$work/art" <<'PY'
import struct, sys, zlib
def png(path, w, h, seed):
    rows = b''.join(b'\0' + bytes(((x * 7 + y * 13 + seed) & 255) for x in range(w * 4)) for y in range(h))
    chunk = lambda kind, data: struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
for i in range(40):
    png(f'{sys.argv[1]}/sprite{i:02}.png', 40 + i * 3, 30 + i * 2, i)
PY

"$packer" "$work/art" -o "$work/out/atlas.png" --watch > "$work/watch.out" &
watcher=$!
python3 - "$work" "$watcher" "$changes" <<'PY'
import os, struct, sys, time, zlib
work, pid, changes = sys.argv[1], sys.argv[2], int(sys.argv[3])
out = os.path.join(work, 'watch.out')
def lines():
    with open(out) as f:
        return f.read().count('\n')
def status():
    fields = {}
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            key, _, value = line.partition(':')
            fields[key] = value.split()[0] if value.split() else ''
    return int(fields['VmSize']), int(fields['VmRSS'])
def rewrite(path, seed):
    with open(path, 'rb') as f:
        w, h = struct.unpack('>II', f.read(24)[16:24])
    rows = b''.join(b'\0' + bytes(((x * 5 + y * 11 + seed) & 255) for x in range(w * 4)) for y in range(h))
    chunk = lambda kind, data: struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
deadline = time.monotonic() + 60
while lines() < 2:
    if time.monotonic() > deadline:
        sys.exit('the watch did not start')
    time.sleep(0.01)
first = status()
for change in range(changes):
    before = lines()
    rewrite(os.path.join(work, 'art', f'sprite{change % 40:02}.png'), change + 1)
    deadline = time.monotonic() + 60
    while lines() <= before:
        if time.monotonic() > deadline or not os.path.exists(f'/proc/{pid}'):
            sys.exit(f'the watch stopped answering after {change} changes')
        time.sleep(0.002)
last = status()
print(f'after the first run: VmSize {first[0] // 1024} MB, VmRSS {first[1] // 1024} MB')
print(f'after {changes} changes: VmSize {last[0] // 1024} MB, VmRSS {last[1] // 1024} MB')
print(f'address space per change: {(last[0] - first[0]) / changes:.1f} KB')
PY
