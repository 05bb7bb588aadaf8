#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every picture
# lies in the icon theme layout where the installed FQ's folder leads
# (bin/../share/icons/hicolor), the same file as in the build tree, and that
# nothing of the theme's own (index.theme, a cache) is installed with them.
# Usage: check-installed-pictures.sh <build folder>
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -x "$work/prefix/bin/FQ" ] || fail "FQ is not installed in bin/"
theme="$work/prefix/bin/../share/icons/hicolor"
names=(apps/fennquill)
for index in $(seq -w 0 54); do names+=("places/fennquill-status-$index"); done
folders=(scalable 16x16 22x22 24x24 32x32 48x48 64x64 96x96 128x128 256x256)
for name in "${names[@]}"; do
  for folder in "${folders[@]}"; do
    extension=png
    [ "$folder" = scalable ] && extension=svg
    file=$folder/$name.$extension
    if [ ! -f "$theme/$file" ]; then
      fail "$file is not installed"
    elif ! cmp -s "$build/share/icons/hicolor/$file" "$theme/$file"; then
      fail "$file differs from the build tree's"
    fi
  done
done

others=$(find "$work/prefix/share/icons" -type f ! -path '*/apps/fennquill.*' ! -path '*/places/fennquill-status-[0-5][0-9].*')
[ -z "$others" ] || fail "installed beside the pictures: $others"

[ "$failures" -eq 0 ] || exit 1
echo "the ${#names[@]} pictures are installed in ${#folders[@]} forms each"
