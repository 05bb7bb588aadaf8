#!/bin/sh
# Installs the build as a user and as a system would and checks that each
# file manager's extension lands where that file manager loads it, that the
# entries of earlier installations go, and that the installed fennquill-open
# starts the registered program with the folder's task.
# Usage: check-install.sh BUILD_DIR RECORDER_PROGRAM
set -eu
build=$1
recorder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# A prefix of the user's own: everything under it, the old entries gone.
prefix="$work/prefix"
mkdir -p "$prefix/share/kio/servicemenus" "$prefix/share/nautilus/scripts" "$prefix/share/nemo/actions"
touch "$prefix/share/kio/servicemenus/fennquill-task-properties.desktop" "$prefix/share/nautilus/scripts/Task Properties" \
  "$prefix/share/nemo/actions/fennquill-task-properties.nemo_action"
cmake --install "$build" --prefix "$prefix" >/dev/null
for module in lib/qt5/plugins/kf5/kfileitemaction/fennquill_taskproperties.so lib/nautilus/extensions-4/fennquill-nautilus.so \
  lib/nemo/extensions-3.0/fennquill-nemo.so lib/thunarx-3/fennquill-thunar.so; do
  test -f "$prefix/$module" || fail "not installed: $module"
done
test -z "$(find "$prefix/share" -type f -name '*task-properties*' -o -type f -name 'Task Properties')" ||
  fail "an old entry is still there: $(find "$prefix/share" -type f)"
library=$(ldd "$prefix/bin/FQ" | awk '/libFennquill/ { print $3 }')
[ -n "$library" ] && [ "$(realpath "$library")" = "$(realpath "$prefix/lib/$(gcc -print-multiarch)/fennquill/libFennquill.so")" ] ||
  fail "the installed FQ does not find its library: $library"
test -f "$prefix/bin/res.icl" || fail "res.icl is not beside FQ"
test -f "$prefix/etc/xdg/autostart/fennquill-reminders.desktop" || fail "the autostart entry is not under the prefix"

# A system prefix, staged with DESTDIR: the extensions go into the hosts' own folders.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr/local >/dev/null
for folder in "$(pkg-config --variable=extensiondir libnautilus-extension-4)" \
  "$(pkg-config --variable=extensiondir libnemo-extension)" "$(pkg-config --variable=extensionsdir thunarx-3)"; do
  test -n "$(find "$work/root$folder" -name 'fennquill-*.so')" || fail "no extension in $folder"
done
test -n "$(find "$work/root/usr/lib" -path '*/qt5/plugins/kf5/kfileitemaction/fennquill_taskproperties.so')" ||
  fail "the Dolphin plugin is not in Qt's plugin folder"
test ! -e "$work/root/usr/local/lib/qt5" || fail "the Dolphin plugin was put under the prefix as well"
test -f "$work/root/etc/xdg/autostart/fennquill-reminders.desktop" || fail "the autostart entry is not in the system's folder"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" FQ_RECORD_TO="$work/recorded"
mkdir -p "$work/Notes" "$XDG_CONFIG_HOME/Fennquill"
printf '[.ShellCLassInfo]\r\nTaskId=T 1; --x\r\n' > "$work/Notes/desktop.ini"
printf '[HKEY_CURRENT_USER\\Software\\Fennquill\\OS Data]\r\nAppPath=%s\r\n' "$recorder" > "$XDG_CONFIG_HOME/Fennquill/registry.ini"
"$prefix/bin/fennquill-open" "$work/Notes"

tries=0
while [ ! -f "$work/recorded" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
recorded=$(tr '\0' '\n' < "$work/recorded")
[ "$recorded" = "T 1; --x" ] || fail "the program got: $recorded"
echo "installed extensions are where their file managers load them"
