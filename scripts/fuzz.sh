#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for SECONDS
# (default 60) on one core, starting from the committed seeds. What the fuzzer
# finds is kept in the corpus folder outside the repository
# ($TESSARIN_FUZZ_CORPUS, default ~/.cache/tessarin-fuzz), so that later runs
# go on from there. A crash stops the script and leaves the input in
# $TESSARIN_FUZZ_CORPUS/findings. Then it runs the long random-use test of
# the application (see the end of this script).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
corpus_root=${TESSARIN_FUZZ_CORPUS:-$HOME/.cache/tessarin-fuzz}

scripts/setup.sh
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed'; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_FUZZ=ON
cmake --build build-fuzz -j "$(nproc)"

# target, inputs (the corpus and regression folder it shares), dictionary
all_targets=(
  "project_file project project"
  "image_file image image"
  "image_stream image image"
  "project_png image image"
  "packer_options options options"
)
# TESSARIN_FUZZ_TARGETS picks some of them by name (default all), so that two
# shells can fuzz on two cores at once.
wanted=${TESSARIN_FUZZ_TARGETS:-}
mkdir -p "$corpus_root/findings"
for line in "${all_targets[@]}"; do
  read -r target inputs dict <<<"$line"
  [ -n "$wanted" ] && [[ " $wanted " != *" $target "* ]] && continue
  corpus="$corpus_root/$target"
  mkdir -p "$corpus"
  echo "== $target: $seconds s"
  # An input that runs longer than a second or allocates more than the largest
  # picture the limits allow (16384 x 16384 x 4 bytes) plus working space is a finding.
  # libFuzzer stops at a corpus folder that does not exist; not every kind of input has regressions yet.
  seeds=("fuzz/corpus/$inputs")
  [ -d "fuzz/regressions/$inputs" ] && seeds+=("fuzz/regressions/$inputs")
  build-fuzz/fuzz/fuzz_"$target" "$corpus" "${seeds[@]}" \
    -dict="fuzz/dict/$dict.dict" -max_total_time="$seconds" -timeout=1 \
    -rss_limit_mb=2560 -malloc_limit_mb=1200 -close_fd_mask=3 \
    -artifact_prefix="$corpus_root/findings/$target-" -print_final_stats=1
done

# The long random-use run of the application, under AddressSanitizer and
# UndefinedBehaviorSanitizer: TESSARIN_RANDOM_USE_ACTIONS actions (default
# 20,000) for each of the seeds in TESSARIN_RANDOM_USE_SEEDS (default 1 2 3;
# set it empty to fuzz only).
random_use_seeds=${TESSARIN_RANDOM_USE_SEEDS-1 2 3}
[ -z "$random_use_seeds" ] && exit 0
# An optimised build of its own: at -O0 one seed of 20,000 actions takes about
# an hour, most of it in exporting large textures.
cmake -S . -B build-asan-opt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_SANITIZE=ON -DTESSARIN_BENCH=OFF
cmake --build build-asan-opt -j "$(nproc)" --target test_app
for seed in $random_use_seeds; do
  echo "== random use, seed $seed"
  QT_QPA_PLATFORM=offscreen TESSARIN_RANDOM_USE_SEED=$seed \
    TESSARIN_RANDOM_USE_ACTIONS=${TESSARIN_RANDOM_USE_ACTIONS:-20000} \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-asan-opt/test_app --gtest_filter='RandomUseTest.*'
done
