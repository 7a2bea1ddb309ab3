#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that the installed tree
# stands on its own: both programs run from it outside the source tree, the
# desktop entry, icons, MIME definition and manual pages are where a desktop
# looks for them and validate, and no installed file refers back to the build
# or source folder.
#
#   scripts/install_test.sh [BUILD_FOLDER]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$(cd "${1:-build}" && pwd)
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" --strip > /dev/null
share=$prefix/share

# The programs, run from the prefix on a copy of the examples, from a folder
# that is neither the source nor the build folder.
cp -r examples "$work/examples"
cd "$work"
"$prefix/bin/tessarin-pack" examples/sprites examples/ball.tsp -W 128 -H 128 -o atlas.png -q ||
  fail "the installed tessarin-pack did not pack the examples"
[ -s atlas.png ] && [ -s atlas.tsi ] || fail "the installed tessarin-pack wrote no texture or descriptor"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/tessarin" --screenshot shot.png examples/ball.tsp ||
  fail "the installed tessarin could not render a screenshot"
[ -s shot.png ] || fail "the installed tessarin wrote no screenshot"

for program in tessarin tessarin-pack; do
  man --manpath="$share/man" -w "$program" > /dev/null || fail "no manual page for $program"
done

entry=$share/applications/tessarin.desktop
desktop-file-validate "$entry" | grep -v ': hint: ' || true
desktop-file-validate "$entry" > /dev/null || fail "$entry does not validate"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"

# Every icon is in a hicolor size folder that matches its pixel size.
icon=$(sed -n 's/^Icon=//p' "$entry")
icons=("$share"/icons/hicolor/*/apps/"$icon".png)
[ -e "${icons[0]}" ] || fail "no hicolor icon named $icon"
for file in "${icons[@]}"; do
  size=$(basename "$(dirname "$(dirname "$file")")")
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$file")
  actual="$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
  [ "$actual" = "$size" ] || fail "$file is $actual, not $size"
done

# The MIME definition builds a database that maps *.tsp to the project type the
# desktop entry opens, and the desktop database names Tessarin for that type.
mime_type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$entry")
xmllint --noout "$share"/mime/packages/tessarin.xml
XDG_DATA_DIRS=$share update-mime-database "$share/mime"
grep -qx "[0-9]*:$mime_type:\*\.tsp" "$share/mime/globs2" || fail "*.tsp is not mapped to $mime_type"
grep -q "<comment>" "$share/mime/$mime_type.xml" || fail "$mime_type has no comment"
update-desktop-database "$share/applications"
grep -qx "$mime_type=tessarin.desktop;" "$share/applications/mimeinfo.cache" ||
  fail "the desktop database does not open $mime_type with tessarin.desktop"

if grep -rlF -e "$source_dir" -e "$build_dir" "$prefix"; then
  fail "the installed files above refer to $source_dir or $build_dir"
fi
echo "install test: passed ($(find "$prefix" -type f | wc -l) files installed)"
