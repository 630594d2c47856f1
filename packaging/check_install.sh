#!/bin/sh
# Installs a build into a scratch DESTDIR with prefix /usr and checks what lands there: the
# exact file list, the icon sizes, the desktop entry (desktop-file-validate), the AppStream
# metadata (appstreamcli validate) and that the installed program answers --version.
#
#   check_install.sh <cmake> <build directory> <application id>
set -eu
cmake=$1 build=$2 id=$3

for tool in desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: desktop-file-utils, appstream, file)" >&2; exit 1; }
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest/root" "$cmake" --install "$build" --prefix /usr >/dev/null

(cd "$dest/root" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort) >"$dest/installed"
{
  echo /usr/bin/saporel
  echo "/usr/share/applications/$id.desktop"
  for size in 128 16 24 256 32 48 64; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  echo "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  echo /usr/share/man/man1/saporel.1.gz
  echo /usr/share/doc/saporel/copyright
  echo "/usr/share/metainfo/$id.metainfo.xml"
} | LC_ALL=C sort >"$dest/expected"
diff -u "$dest/expected" "$dest/installed"

for size in 16 24 32 48 64 128 256; do
  png="$dest/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "PNG image data, $size x $size," || { echo "$png: $(file -b "$png")" >&2; exit 1; }
done
grep -q '<svg ' "$dest/root/usr/share/icons/hicolor/scalable/apps/$id.svg"
gzip -t "$dest/root/usr/share/man/man1/saporel.1.gz"

desktop-file-validate "$dest/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$dest/root/usr/share/metainfo/$id.metainfo.xml"

# The launcher's command is the installed program, and the program answers without a display.
exec_line=$(sed -n 's/^Exec=//p' "$dest/root/usr/share/applications/$id.desktop")
[ "${exec_line%% *}" = saporel ]
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$dest/root/usr/bin/saporel" --version | grep -q '^Saporel '
echo "installed files, desktop entry and metadata are valid"
