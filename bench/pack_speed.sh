#!/usr/bin/env bash
# Packs the benchmark workload with the landed version of 651ffea and with this
# tree side by side, several runs each (alternating), and prints the medians,
# the ratio, the output sizes and the peak memory of both.
#
#   bench/pack_speed.sh [RUNS]     (default 5)
#
# Builds both (Release, without the application) in a temporary folder, or in
# TESSARIN_BENCH_DIR when set, where a later run finds the builds again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
baseline=651ffea
work=${TESSARIN_BENCH_DIR:-$(mktemp -d)}
mkdir -p "$work"
jobs=$(nproc)

build() {  # source folder, build folder, targets...
  local src=$1 dir=$2
  shift 2
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTESSARIN_APP=OFF -DTESSARIN_BENCH="$BENCH" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$@" >/dev/null
}

if [ ! -x "$work/base/tessarin-pack" ]; then
  echo "building $baseline in $work/base-src" >&2
  rm -rf "$work/base-src" && mkdir -p "$work/base-src"
  git -C "$root" archive "$baseline" | tar -x -C "$work/base-src"
  BENCH=OFF build "$work/base-src" "$work/base" tessarin-pack
fi
echo "building this tree in $work/new" >&2
BENCH=ON build "$root" "$work/new" tessarin-pack tessarin-bench-workload
if [ ! -d "$work/workload/sprites" ]; then
  "$work/new/tessarin-bench-workload" "$work/workload"
fi

# Runs one job once: prints "seconds peak-KB". Both versions write into one
# folder, so that the descriptors name the same paths; the outputs are then
# moved to $work/out/<version>.
measure() {  # version, then the packer's arguments
  local version=$1
  shift
  mkdir -p "$work/out/run" "$work/out/$version"
  (cd "$work/out/run" && /usr/bin/time -f "%e %M" -o "$work/time.txt" "$work/$version/tessarin-pack" "$@" -q)
  if [ -n "$(ls -A "$work/out/run")" ]; then mv -f "$work/out/run"/* "$work/out/$version/"; fi
  cat "$work/time.txt"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# job name, then the packer's arguments; fills $work/<job>.<version>.txt with one line per run.
run_job() {
  local job=$1
  shift
  rm -f "$work/$job".*.txt
  for ((i = 0; i < runs; i++)); do
    for version in base new; do measure "$version" "$@" >>"$work/$job.$version.txt"; done
  done
}

sprites=(../../workload/sprites -W 4096 -H 4096 -o sheet.png)
spacers=(../../workload/spacers.tsp -W 4096 -H 4096)
run_job sprites "${sprites[@]}"
run_job spacers-dry "${spacers[@]}"
run_job spacers-out "${spacers[@]}" -o spacers.png

# Packing alone, as the new version's --timings reports it on the dry run.
for ((i = 0; i < runs; i++)); do
  (cd "$work/out/run" && "$work/new/tessarin-pack" "${spacers[@]}" -q --timings 2>&1 >/dev/null | awk '$1 == "pack" {print $2 / 1000}')
done >"$work/pack-alone.txt"

column() { awk -v c="$1" '{print $c}' "$2" | median; }
printf '%-28s %12s %12s %8s %14s %14s\n' job "651ffea s" "new s" ratio "651ffea peak" "new peak"
for job in sprites spacers-dry spacers-out; do
  b=$(column 1 "$work/$job.base.txt") n=$(column 1 "$work/$job.new.txt")
  bm=$(column 2 "$work/$job.base.txt") nm=$(column 2 "$work/$job.new.txt")
  printf '%-28s %12.3f %12.3f %7.2fx %11.1f MB %11.1f MB (%.2fx)\n' "$job" "$b" "$n" "$(echo "$b / $n" | bc -l)" \
    "$(echo "$bm / 1024" | bc -l)" "$(echo "$nm / 1024" | bc -l)" "$(echo "$nm / $bm" | bc -l)"
done
dry=$(column 1 "$work/spacers-dry.new.txt") alone=$(median <"$work/pack-alone.txt")
printf '10,000 spacers: dry run %.3f s, packing alone %.3f s: %.1f times\n' "$dry" "$alone" "$(echo "$dry / $alone" | bc -l)"

size() { stat -c %s "$1"; }
for file in sheet.png spacers.png; do
  b=$(size "$work/out/base/$file") n=$(size "$work/out/new/$file")
  printf '%-12s 651ffea %10d bytes, new %10d bytes (%.3fx)\n' "$file" "$b" "$n" "$(echo "$n / $b" | bc -l)"
done
cmp -s "$work/out/base/sheet.tsi" "$work/out/new/sheet.tsi" && echo "descriptors: byte-identical" || echo "descriptors: DIFFER"
if command -v identify >/dev/null; then
  for file in sheet.png spacers.png; do
    [ "$(identify -format %# "$work/out/base/$file")" = "$(identify -format %# "$work/out/new/$file")" ] &&
      echo "$file pixels: identical" || echo "$file pixels: DIFFER"
  done
fi
