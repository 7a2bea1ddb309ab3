#!/usr/bin/env bash
# Every speed figure in one run on one machine, as the README's table:
#   - the whole job on the supertux sprites against free-tex-packer-core
#     (bench/peer_compare.sh), with Tessarin's phases;
#   - the texture's PNG in bands against one deflate pass (png_encode_bench);
#   - the pack phase against stb_rect_pack (first_fit_bench's summary), the
#     median of RUNS runs' ratios, and whether every run placed every entry as
#     the plain scan does;
#   - the application's refresh (app_refresh_bench, medians of 3).
#
#   bench/speed_table.sh [RUNS]
#
# Needs a Release build in build-release (tessarin-pack, first_fit_bench,
# png_encode_bench) and a build with the application in build
# (app_refresh_bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
release=$root/build-release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

"$root/bench/peer_compare.sh" "$release/tessarin-pack" "$runs" > "$work/peer.txt"
read -r sprites ours theirs ratio < <(awk 'NR == 1 {sub("x", "", $13); print $1, $8, $11, $13}' "$work/peer.txt")
phases=$(awk 'NR > 1 {printf "%s%s %s ms", sep, $1, $2; sep = ", "}' "$work/peer.txt")

"$root/bench/supertux_sprites.py" > "$work/list"
mapfile -t files < "$work/list"
"$release/tessarin-pack" "${files[@]}" -o "$work/sheet.png" -f json-hash -W 4096 -H 4096 -q
"$release/png_encode_bench" "$work/sheet.png" --benchmark_filter='OnePass/5/|Bands/5/' > "$work/png.txt" 2> /dev/null
bytes() { grep "$1" "$work/png.txt" | sed 's/.*bytes=\([0-9.]*\)M.*/\1/'; }
onePass=$(bytes OnePass) bands=$(bytes Bands)

"$root/bench/supertux_sprites.py" --sizes > "$work/sizes"
for ((i = 0; i < runs; i++)); do
  TESSARIN_SPRITE_SIZES=$work/sizes "$release/first_fit_bench" > "$work/pack$i.txt" 2> /dev/null
done
# The summary's rows: name, plain ms, TAtlas ms, speed-up, same placements, stb ms, TAtlas/stb, workload.
summary() { awk '$1 ~ /^W[0-9]+$/ && NF > 8' "$work"/pack*.txt; }
packRow() {  # workload: its median TAtlas/stb ratio and whether every run placed as the scan
  local ratio same
  ratio=$(summary | awk -v w="$1" '$1 == w {sub("x", "", $7); print $7}' | median)
  same=$(summary | awk -v w="$1" '$1 == w && $5 != "yes" {bad = 1} END {print bad ? "NO" : "yes"}')
  echo "$ratio $same"
}

QT_QPA_PLATFORM=offscreen "$root/build/app_refresh_bench" --benchmark_filter=Refresh --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true > "$work/refresh.txt" 2> /dev/null
refresh() { awk -v b="BM_RefreshSheet/$1/$2" '$1 ~ "^" b "_median$" {print $2, $3}' "$work/refresh.txt"; }

echo "| work | Tessarin | peer | ratio | mark |"
echo "| --- | --- | --- | --- | --- |"
printf '| %s supertux sprites to a 4096 x 4096 PNG + JSON hash (medians of %s): %s | %s s | free-tex-packer-core %s s | %sx faster | 10x |\n' \
  "$sprites" "$runs" "$phases" "$ours" "$theirs" "$ratio"
printf '| its PNG in bands against one deflate pass at level 5 | %s MB | %s MB | %+.2f %% | 5 %% |\n' \
  "$bands" "$onePass" "$(echo "($bands / $onePass - 1) * 100" | bc -l)"
while read -r workload what; do
  read -r ratio same < <(packRow "$workload")
  # Only W1 and W2 have a mark: twice stb_rect_pack's time.
  mark=$([[ $workload == W[12] ]] && echo 2x || true)
  printf '| pack phase, %s: %s, spacing 1 (placements as the scan: %s) | | stb_rect_pack | %sx its time | %s |\n' \
    "$workload" "$what" "$same" "$ratio" "$mark"
done < <(awk '$1 ~ /^W[0-9]+$/ && NF > 8 && !seen[$1]++ {name = $1; $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, ""); print name, $0}' "$work/pack0.txt")
for size in "1000 4096" "10000 4096" "100000 4096" "100000 16384"; do
  read -r count texture <<< "$size"
  printf '| application refresh, %s spacers in %s x %s | %s | | | %s |\n' "$count" "$texture" "$texture" \
    "$(refresh "$count" "$texture")" "$([ "$count" -le 10000 ] && echo "16 ms" || echo "200 ms")"
done
