#!/bin/bash
# Makes the Debian package from the build tree (cpack -G DEB into a folder of
# its own), lists it and checks the installed layout: the paths, the modes
# (executable where something runs it), the RUNPATH of every program and
# module, every file the desktop entry and the metainfo name, then runs
# desktop-file-validate, appstreamcli validate and lintian on it.
# Usage: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is missing, so no Debian package can be made here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "FAIL: cpack did not make the package"; exit 1; }
deb="$work/out/fennquill_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# The control fields; the dependencies are dpkg-shlibdeps' (the libraries
# FQ, the shell library and the extensions are linked with).
info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = fennquill ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for library in libc6 libstdc++6 libglib2.0-0 libqt6widgets6 libpugixml1v5 libkf5kiowidgets5 libnautilus-extension4 \
  libnemo-extension1 libthunarx-3-0; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# Every file with its mode, as "mode path".
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, substr($6, 2) }')
mode_of() { awk -v path="$1" '$2 == path { print $1 }' <<<"$listing"; }
expect() {  # expect MODE PATH: the file is in the package with that mode
  local mode
  mode=$(mode_of "$2")
  if [ -z "$mode" ]; then fail "not in the package: $2"; elif [ "$mode" != "$1" ]; then fail "$2 has mode $mode, not $1"; fi
}
program=-rwxr-xr-x
data=-rw-r--r--
expect $program /usr/bin/FQ
expect $program /usr/bin/fennquill-open
expect $data /usr/bin/res.icl
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
expect $data "/usr/lib/$multiarch/fennquill/libFennquill.so"
extensions=(
  "/usr/lib/$multiarch/qt5/plugins/kf5/kfileitemaction/fennquill_taskproperties.so"
  "/usr/lib/$multiarch/nautilus/extensions-4/fennquill-nautilus.so"
  "/usr/lib/$multiarch/nemo/extensions-3.0/fennquill-nemo.so"
  "/usr/lib/$multiarch/thunarx-3/fennquill-thunar.so"
)
for extension in "${extensions[@]}"; do expect $data "$extension"; done
expect $data /usr/share/applications/org.fennquill.fq.desktop
expect $data /usr/share/metainfo/org.fennquill.fq.metainfo.xml
expect $data /usr/share/man/man1/FQ.1.gz
expect $data /usr/share/man/man1/fennquill-open.1.gz
expect $data /usr/share/doc/fennquill/copyright
expect $data /usr/share/doc/fennquill/changelog.gz
for size in 16x16 22x22 24x24 32x32 48x48 64x64 96x96 128x128 256x256; do
  expect $data "/usr/share/icons/hicolor/$size/apps/fennquill.png"
  expect $data "/usr/share/icons/hicolor/$size/apps/fennquill-status-54.png"
done
for index in $(seq -w 0 54); do expect $data "/usr/share/icons/hicolor/scalable/apps/fennquill-status-$index.svg"; done
expect $data /usr/share/icons/hicolor/scalable/apps/fennquill.svg
outside=$(awk '$2 !~ /^\/usr\// && $2 != "/" && $2 != "/usr/" { print $2 }' <<<"$listing")
[ -z "$outside" ] || fail "files outside /usr: $outside"
! grep -q ' /usr/local/' <<<"$listing" || fail "files under /usr/local: $(grep ' /usr/local/' <<<"$listing")"
! grep -q 'icon-theme.cache\|index.theme' <<<"$listing" || fail "the package holds files of the icon theme itself"

root="$work/root"
dpkg-deb -x "$deb" "$root"

# RUNPATH: FQ finds the shell library in its private folder; no program or
# module names a folder outside the installation (the build tree, say).
runpath_of() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[ "$(runpath_of "$root/usr/bin/FQ")" = "\$ORIGIN/../lib/$multiarch/fennquill" ] || fail "RUNPATH of FQ: $(runpath_of "$root/usr/bin/FQ")"
for elf in /usr/bin/FQ /usr/bin/fennquill-open "/usr/lib/$multiarch/fennquill/libFennquill.so" "${extensions[@]}"; do
  file -b "$root$elf" | grep -q '^ELF 64-bit' || fail "$elf is not a 64-bit ELF file: $(file -b "$root$elf")"
  origin=$(dirname "$elf")
  runpath=$(runpath_of "$root$elf")
  for folder in ${runpath//:/ }; do
    [[ $folder == '$ORIGIN'* ]] || fail "$elf has a RUNPATH outside the installation: $folder"
  done
  for needed in $(readelf -d "$root$elf" | sed -n 's/.*(NEEDED).*\[\(libFennquill[^]]*\)\]/\1/p'); do
    found=
    for folder in ${runpath//:/ }; do
      [ -f "$root${folder/\$ORIGIN/$origin}/$needed" ] && found=yes
    done
    [ -n "$found" ] || fail "$elf does not find $needed through its RUNPATH '$runpath'"
  done
done

# The desktop entry: valid, and what it names is installed.
entry="$root/usr/share/applications/org.fennquill.fq.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate: org.fennquill.fq.desktop"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
exec_program=$(key Exec | cut -d' ' -f1)
[ -x "$root/usr/bin/$exec_program" ] || fail "the desktop entry's program is not installed: $exec_program"
icon_installed() { [ -n "$(find "$root/usr/share/icons/hicolor" -path "*/apps/$1.png" -o -path "*/apps/$1.svg")" ]; }
icon_installed "$(key Icon)" || fail "the desktop entry's icon is not installed: $(key Icon)"

# The metainfo: valid, with a description and a screenshot, and what it
# names is installed.
metainfo="$root/usr/share/metainfo/org.fennquill.fq.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate: org.fennquill.fq.metainfo.xml"
element() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"; }
[ "$(element id)" = org.fennquill.fq ] || fail "metainfo id: $(element id)"
launchable=$(element launchable)
[ -f "$root/usr/share/applications/$launchable" ] || fail "the metainfo's desktop entry is not installed: $launchable"
for binary in $(element binary); do
  [ -x "$root/usr/bin/$binary" ] || fail "the metainfo's program is not installed: $binary"
done
icon_installed "$(element icon)" || fail "the metainfo's icon is not installed: $(element icon)"
grep -q '<description>' "$metainfo" || fail "the metainfo has no description"
[ -n "$(element image)" ] || fail "the metainfo names no screenshot"
[ "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")" = "$version" ] || fail "the metainfo's release is not $version"

for page in FQ fennquill-open; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip'd"
  warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 - 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "the manual page $page.1 has warnings: $warnings"
done

# lintian: no errors; the warnings are shown.
lintian_report=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1 || true)
[ -z "$lintian_report" ] || echo "$lintian_report"
! grep -q '^E: ' <<<"$lintian_report" || fail "lintian reports errors"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package $(basename "$deb") holds the installation under /usr, valid and lint-free of errors"
