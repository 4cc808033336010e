#!/usr/bin/env bash
# Configures the tree with the Unix Makefiles generator in a fresh folder and builds, in
# parallel, every target that generates files (the catalogue with its archives and hash header,
# the program strings, the icon files, the compressed documentation): Make, unlike Ninja, makes
# no folder for a rule's outputs.
set -euo pipefail
source="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work/build" -G "Unix Makefiles" -DZEMBRIX_TESTS=OFF -DZEMBRIX_BENCH=OFF \
  > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j 4 \
  --target zembrix_catalogue_files zembrix_program_strings zembrix_program_icons zembrix_doc_files \
  > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
for file in src/core/generated/core/platform/picture_archive_hash.h bin/202502.PIC \
  icons/hicolor/48x48/apps doc/changelog.gz; do
  [ -e "$work/build/$file" ] || { echo "FAIL: $file was not made"; exit 1; }
done
find "$work/build" -name ProgramStrings -size +1k | grep -q . || { echo "FAIL: no program strings"; exit 1; }
echo "the generating targets build with Unix Makefiles from a fresh folder"
