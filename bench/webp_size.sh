#!/usr/bin/env bash
# The same atlas written as PNG, lossless WebP and lossy WebP: the 2,463
# supertux sprites of bench/supertux_sprites.py packed with
# --trim --alias --size auto -f json-hash. Prints each texture's bytes, its
# size against the PNG's, the median time to encode and write it (the
# "encode" and "write" phases of --timings) and the run's peak memory.
#
#   bench/webp_size.sh [PACKER] [RUNS]     (default build/tessarin-pack, 3 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packer=${1:-$root/build/tessarin-pack}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sprites < <(python3 "$root/bench/supertux_sprites.py")

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One run: prints "milliseconds peak-KB" for the texture's encoding and writing.
measure() {  # output file, then further options
  local output=$1
  shift
  /usr/bin/time -f "%M" -o "$work/peak.txt" "$packer" "${sprites[@]}" --trim --alias --size auto -f json-hash \
    -o "$work/$output" --timings -q "$@" 2>"$work/timings.txt"
  awk '$1 == "encode" || $1 == "write" {ms += $2} END {printf "%d ", ms}' "$work/timings.txt"
  cat "$work/peak.txt"
}

declare -A ms peak
variants=("sheet.png" "sheet.webp" "lossy.webp --quality 90")
for ((run = 0; run < runs; run++)); do
  for variant in "${variants[@]}"; do
    read -r time kb < <(measure $variant)
    ms[$variant]+="$time "
    peak[$variant]=$kb
  done
done

png_bytes=$(stat -c %s "$work/sheet.png")
echo "texture $(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]), sep=' x ')" "$work/sheet.png"), $runs runs each"
printf '%-26s %12s %10s %16s %10s\n' texture bytes "vs PNG" "encode+write ms" "peak MB"
for variant in "${variants[@]}"; do
  file=${variant%% *}
  bytes=$(stat -c %s "$work/$file")
  printf '%-26s %12d %10s %16s %10d\n' "$variant" "$bytes" "$(awk -v a="$bytes" -v b="$png_bytes" 'BEGIN {printf "%.3f", a / b}')" \
    "$(tr ' ' '\n' <<<"${ms[$variant]}" | grep . | median)" "$((${peak[$variant]} / 1024))"
done
