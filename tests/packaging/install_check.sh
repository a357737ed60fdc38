#!/bin/sh
# The install tree and the Debian package, checked with the tools a distribution uses:
# desktop-file-validate, appstreamcli, man, update-mime-database, dpkg-deb, lintian.
#   install_check.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }

id=org.ravtune.ravtune
root=$work/root
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share

# The four programs.
for p in ravtune ravtune-convert ravtune-radiosim portreset; do
    [ -x "$root/usr/bin/$p" ] || fail "bin/$p is not installed"
done

# Desktop entry: valid, in the Ham Radio menu, opens memory sets.
desktop=$share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Categories=Network;HamRadio;' "$desktop" || fail "the desktop entry is not in HamRadio"
grep -qx 'Exec=ravtune %f' "$desktop" || fail "the desktop entry does not pass the file"
grep -qx 'MimeType=application/x-ravtune-memory-set;' "$desktop" || fail "no memory-set MIME type"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"

# AppStream metadata: no issue of any level, pedantic included.
out=$(appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $out"
[ "$out" = "✔ Validation was successful." ] || fail "appstreamcli: $out"
grep -q '<screenshot type="default">' "$share/metainfo/$id.metainfo.xml" || fail "no screenshot"
grep -q '<release version=' "$share/metainfo/$id.metainfo.xml" || fail "no release notes"

# The MIME type: the shared-mime-info database takes it, and a memory set is known by
# its first bytes (EB 03) whatever its name.
update-mime-database "$share/mime" || fail "update-mime-database refused the MIME type"
grep -q 'application/x-ravtune-memory-set' "$share/mime/globs2" || fail "the *.rvs glob is missing"
grep -q 'application/x-ravtune-memory-set' "$share/mime/magic" || fail "the memory-set magic is missing"

# Icons: the scalable one and every size, at that size.
xmllint --noout "$share/icons/hicolor/scalable/apps/$id.svg" || fail "the SVG icon is not well-formed"
for n in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${n}x${n}/apps/$id.png
    file "$png" | grep -q "PNG image data, $n x $n," || fail "$png is not a $n x $n PNG"
done

# Manual pages for all four programs, without a warning.
for p in ravtune ravtune-convert ravtune-radiosim portreset; do
    page=$root/usr/share/man/man1/$p.1.gz
    [ -f "$page" ] || fail "no manual page for $p"
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $p.1: $warnings"
done

# The Debian package: dependencies from the binaries, stripped binaries, lintian clean.
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/ravtune_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libqt6serialport6 libc6; do
    echo "$depends" | grep -q "$lib (>=" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = hamradio ] || fail "the package is not in section hamradio"
dpkg-deb -x "$deb" "$work/unpacked"
for p in ravtune ravtune-convert ravtune-radiosim portreset; do
    file "$work/unpacked/usr/bin/$p" | grep -q ', stripped' || fail "usr/bin/$p is not stripped"
done
for f in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/256x256/apps/$id.png" "usr/share/man/man1/ravtune.1.gz" \
    "usr/share/mime/packages/$id.xml" "usr/share/doc/ravtune/copyright"; do
    [ -f "$work/unpacked/$f" ] || fail "the package lacks $f"
done
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian found errors or warnings"
echo "install_check: install tree and package are valid"
