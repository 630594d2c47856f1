#!/bin/sh
# Builds the Debian package of a build with cpack into a scratch directory and checks it: the
# program, launcher, icon and copyright file are in it, the Maintainer field is the configured
# one, the library dependencies were computed (dpkg-shlibdeps) and apt can satisfy them on this
# machine.
#
#   check_deb.sh <cpack> <build directory> <application id> <SAPOREL_PACKAGE_MAINTAINER>
set -eu
cpack=$1 build=$2 id=$3 maintainer=${4:-}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if [ -z "$maintainer" ]; then
  # Configured without a maintainer: cpack refuses and says what to set. The rest is checked on a
  # package made with a stand-in maintainer.
  if "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    echo "cpack made a package without a maintainer" >&2; exit 1
  fi
  grep -q SAPOREL_PACKAGE_MAINTAINER "$out/cpack.log" || { cat "$out/cpack.log" >&2; exit 1; }
  maintainer="Package Check <package-check@example.org>"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer" \
    >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
else
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
fi
set -- "$out"/saporel_*.deb
[ -f "$1" ] || { echo "no saporel_*.deb was made" >&2; cat "$out/cpack.log" >&2; exit 1; }
deb=$1

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/saporel "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
         ./usr/share/man/man1/saporel.1.gz ./usr/share/doc/saporel/copyright; do
  echo "$contents" | grep -q " $f\$" || { echo "$f is not in the package" >&2; exit 1; }
done

# The copyright file in Debian's machine-readable format, crediting USDA for the food table.
copyright=$out/copyright
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/saporel/copyright >"$copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  { echo "the copyright file is not in the machine-readable format" >&2; exit 1; }
for line in 'Files: src/usda/usda-sr28-foods.txt' 'License: public-domain' \
            'USDA National Nutrient Database for Standard Reference, Release 28' \
            'U.S. Department of Agriculture, Agricultural Research Service'; do
  grep -qF "$line" "$copyright" || { echo "the copyright file lacks: $line" >&2; exit 1; }
done

[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  { echo "Maintainer is '$(dpkg-deb -f "$deb" Maintainer)', not '$maintainer'" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6network6 fonts-liberation2; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends" >&2; exit 1; }
done

# What `apt-get install ./saporel_*.deb` would do, without doing it.
if command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; exit 1; }
fi
echo "$(basename "$deb"): Maintainer: $maintainer; Depends: $depends"
