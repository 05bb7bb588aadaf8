#!/bin/bash
# Makes the Debian packages from the build tree (cpack -G DEB into a folder
# of its own): fennquill, the program, and one package per file manager's
# extension. Checks their control fields (each depends on its own host's
# libraries and on nothing of another desktop), what each holds, the
# installed layout of them all (the paths, the modes, the RUNPATH of every
# program and module, every file the desktop entry and the metainfo name),
# then runs desktop-file-validate, appstreamcli validate and lintian on them.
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
  { cat "$work/cpack.log"; echo "FAIL: cpack did not make the packages"; exit 1; }
packages=(fennquill dolphin-fennquill nautilus-fennquill nemo-fennquill thunar-fennquill)
deb_of() { echo "$work/out/$1_${version}_amd64.deb"; }
for package in "${packages[@]}"; do
  [ -f "$(deb_of "$package")" ] || { ls "$work/out"; echo "FAIL: no $(deb_of "$package")"; exit 1; }
done
made=$(find "$work/out" -maxdepth 1 -name '*.deb' | wc -l)
[ "$made" -eq ${#packages[@]} ] || fail "cpack made $made packages, not ${#packages[@]}"

# The control fields. The dependencies are dpkg-shlibdeps' (the libraries
# the programs and the extension are linked with), and an extension's on the
# program of its version; none reaches into another file manager's desktop.
field() { dpkg-deb -f "$(deb_of "$1")" "$2"; }
expect_depends() {  # expect_depends PACKAGE "needed..." "foreign..."
  local depends library
  depends=$(field "$1" Depends)
  for library in $2; do
    grep -q "\(^\|, \)$library\b" <<<"$depends" || fail "$1 Depends lacks $library: $depends"
  done
  for library in $3; do
    ! grep -q "\(^\|, \)$library" <<<"$depends" || fail "$1 depends on $library: $depends"
  done
}
for package in "${packages[@]}"; do
  [ "$(field "$package" Package)" = "$package" ] || fail "Package: $(field "$package" Package)"
  [ "$(field "$package" Version)" = "$version" ] || fail "$package Version: $(field "$package" Version)"
  [ "$(field "$package" Architecture)" = amd64 ] || fail "$package Architecture: $(field "$package" Architecture)"
  grep -q '"Task Properties"' <<<"$(field "$package" Description)" || fail "$package's description lost its quotes"
done
kde="libkf5 libqt5 kio"
gnome="libnautilus-extension"
cinnamon="libnemo-extension"
xfce="libthunarx"
expect_depends fennquill "libc6 libstdc++6 libglib2.0-0 libqt6widgets6 libpugixml1v5" "$kde $gnome $cinnamon $xfce"
expect_depends dolphin-fennquill "libkf5kiowidgets5" "$gnome $cinnamon $xfce libqt6"
expect_depends nautilus-fennquill "libnautilus-extension4" "$kde $cinnamon $xfce libqt6"
expect_depends nemo-fennquill "libnemo-extension1" "$kde $gnome $xfce libqt6"
expect_depends thunar-fennquill "libthunarx-3-0" "$kde $gnome $cinnamon libqt6"
[ "$(field fennquill Suggests)" = "dolphin-fennquill, nautilus-fennquill, nemo-fennquill, thunar-fennquill" ] ||
  fail "fennquill Suggests: $(field fennquill Suggests)"
for host in dolphin nautilus nemo thunar; do
  grep -qF "fennquill (= $version)" <<<"$(field "$host-fennquill" Depends)" ||
    fail "$host-fennquill does not depend on the program of its version: $(field "$host-fennquill" Depends)"
  [ "$(field "$host-fennquill" Enhances)" = "$host" ] || fail "$host-fennquill Enhances: $(field "$host-fennquill" Enhances)"
done

# Every file with its mode and package, as "mode path package".
listing=$(for package in "${packages[@]}"; do
  dpkg-deb -c "$(deb_of "$package")" | awk -v package="$package" '{ print $1, substr($6, 2), package }'
done)
expect() {  # expect MODE PATH PACKAGE: the file is in that package with that mode
  local found
  found=$(awk -v path="$2" '$2 == path { print $1, $3 }' <<<"$listing")
  if [ -z "$found" ]; then fail "not in any package: $2"; elif [ "$found" != "$1 $3" ]; then fail "$2 is $found, not $1 $3"; fi
}
program=-rwxr-xr-x
data=-rw-r--r--
expect $program /usr/bin/FQ fennquill
expect $program /usr/bin/fennquill-open fennquill
expect $program /usr/bin/fennquill-reminders fennquill
expect $data /etc/xdg/autostart/fennquill-reminders.desktop fennquill
expect $data /usr/bin/res.icl fennquill
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
expect $data "/usr/lib/$multiarch/fennquill/libFennquill.so" fennquill
extensions=(
  "/usr/lib/$multiarch/qt5/plugins/kf5/kfileitemaction/fennquill_taskproperties.so|dolphin-fennquill"
  "/usr/lib/$multiarch/nautilus/extensions-4/fennquill-nautilus.so|nautilus-fennquill"
  "/usr/lib/$multiarch/nemo/extensions-3.0/fennquill-nemo.so|nemo-fennquill"
  "/usr/lib/$multiarch/thunarx-3/fennquill-thunar.so|thunar-fennquill"
)
for extension in "${extensions[@]}"; do expect $data "${extension%|*}" "${extension#*|}"; done
expect $data /usr/share/applications/org.fennquill.fq.desktop fennquill
expect $data /usr/share/metainfo/org.fennquill.fq.metainfo.xml fennquill
expect $data /usr/share/man/man1/FQ.1.gz fennquill
expect $data /usr/share/man/man1/fennquill-open.1.gz fennquill
expect $data /usr/share/man/man1/fennquill-reminders.1.gz fennquill
expect $data /usr/share/lintian/overrides/fennquill fennquill
for package in "${packages[@]}"; do
  expect $data "/usr/share/doc/$package/copyright" "$package"
  expect $data "/usr/share/doc/$package/changelog.gz" "$package"
done
for size in 16x16 22x22 24x24 32x32 48x48 64x64 96x96 128x128 256x256; do
  expect $data "/usr/share/icons/hicolor/$size/apps/fennquill.png" fennquill
  expect $data "/usr/share/icons/hicolor/$size/places/fennquill-status-54.png" fennquill
done
for index in $(seq -w 0 54); do expect $data "/usr/share/icons/hicolor/scalable/places/fennquill-status-$index.svg" fennquill; done
expect $data /usr/share/icons/hicolor/scalable/apps/fennquill.svg fennquill
# Besides /usr, only the reminder program's autostart entry, where the
# desktop looks for it.
outside=$(awk '$2 !~ /^\/usr\// && $2 !~ /^\/etc\/(xdg\/(autostart\/(fennquill-reminders.desktop)?)?)?$/ && $2 != "/" && $2 != "/usr/" { print $2 }' <<<"$listing")
[ -z "$outside" ] || fail "files outside /usr: $outside"
! grep -q ' /usr/local/' <<<"$listing" || fail "files under /usr/local: $(grep ' /usr/local/' <<<"$listing")"
! grep -q 'icon-theme.cache\|index.theme' <<<"$listing" || fail "a package holds files of the icon theme itself"

root="$work/root"
for package in "${packages[@]}"; do dpkg-deb -x "$(deb_of "$package")" "$root"; done
extensions=("${extensions[@]%|*}")

# RUNPATH: FQ finds the shell library in its private folder; no program or
# module names a folder outside the installation (the build tree, say).
runpath_of() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[ "$(runpath_of "$root/usr/bin/FQ")" = "\$ORIGIN/../lib/$multiarch/fennquill" ] || fail "RUNPATH of FQ: $(runpath_of "$root/usr/bin/FQ")"
for elf in /usr/bin/FQ /usr/bin/fennquill-open /usr/bin/fennquill-reminders "/usr/lib/$multiarch/fennquill/libFennquill.so" "${extensions[@]}"; do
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
autostart="$root/etc/xdg/autostart/fennquill-reminders.desktop"
desktop-file-validate "$autostart" || fail "desktop-file-validate: fennquill-reminders.desktop"
grep -qx 'Exec=fennquill-reminders' "$autostart" || fail "the autostart entry does not start fennquill-reminders"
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

# lintian: no errors and no warnings in any package (its notes are shown).
for package in "${packages[@]}"; do
  lintian_report=$(lintian --allow-root --tag-display-limit 0 "$(deb_of "$package")" 2>&1 || true)
  [ -z "$lintian_report" ] || echo "$lintian_report"
  ! grep -q '^[EW]: ' <<<"$lintian_report" || fail "lintian reports errors or warnings in $package"
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the packages ${packages[*]} hold the installation under /usr, valid and lint-free of errors"
