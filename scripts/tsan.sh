#!/usr/bin/env bash
# Builds the core tests with ThreadSanitizer and runs those of the parallel
# paths: the ordered producer, the arena that loading threads share, loading
# many files at once, project files (whose pictures are decoded on all cores)
# and the texture (composed and encoded in bands on all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DTESSARIN_APP=OFF -DTESSARIN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j "$(nproc)" --target test_support test_platform test_sheet test_files
export TSAN_OPTIONS=halt_on_error=1
build-tsan/test_support --gtest_filter='ProduceInOrder*'
build-tsan/test_platform --gtest_filter='PngBandsTest.*:ByteArenaTest.*'
build-tsan/test_sheet --gtest_filter='SheetLoadTest.*'
build-tsan/test_files --gtest_filter='ProjectFileTest.*:ProjectCorruptionTest.*:TexturePngTest.*:EncodePageTest.*:ExportTest.*'
