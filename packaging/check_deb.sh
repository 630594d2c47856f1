#!/bin/sh
# Builds the Debian package of a build with cpack into a scratch directory and checks it: the
# program, launcher and icon are in it, the library dependencies were computed
# (dpkg-shlibdeps) and apt can satisfy them on this machine.
#
#   check_deb.sh <cpack> <build directory> <application id>
set -eu
cpack=$1 build=$2 id=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
set -- "$out"/saporel_*.deb
[ -f "$1" ] || { echo "no saporel_*.deb was made" >&2; cat "$out/cpack.log" >&2; exit 1; }
deb=$1

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/saporel "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
         ./usr/share/man/man1/saporel.1.gz; do
  echo "$contents" | grep -q " $f\$" || { echo "$f is not in the package" >&2; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-liberation2; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends" >&2; exit 1; }
done

# What `apt-get install ./saporel_*.deb` would do, without doing it.
if command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; exit 1; }
fi
echo "$(basename "$deb"): Depends: $depends"
