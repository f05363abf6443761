#!/bin/sh
# CI: builds the Debian package from the default build, unpacks it into a
# temporary directory and runs the unpacked program headless on a key script
# that opens the help viewer. The screen it shows must equal the one the
# build tree's program shows with KARDOC pointing at the source's document,
# and differ from the one shown when no document is found: the package's
# program and its manual work together. Also checks the manual page and the
# desktop entry.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rm -f build/verali_*.deb # a package of an older version would be checked too
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/verali_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends'
dpkg -x "$deb" "$tmp/root"
test -x "$tmp/root/usr/bin/verali"
test -f "$tmp/root/usr/share/doc/verali/VERALI.DOC"
test -f "$tmp/root/usr/share/doc/verali/copyright"
test -f "$tmp/root/usr/share/doc/verali/changelog.gz"
test -f "$tmp/root/usr/share/applications/verali.desktop"
test -f "$tmp/root/usr/share/icons/hicolor/256x256/apps/verali.png"
test -f "$tmp/root/usr/share/man/man1/verali.1.gz"

man -l "$tmp/root/usr/share/man/man1/verali.1.gz" >/dev/null
desktop-file-validate "$tmp/root/usr/share/applications/verali.desktop"

# lintian (as Debian's archive runs it, with the informational tags shown):
# an error or a warning fails the check.
if ! found=$(lintian --info --display-info --fail-on error,warning "$deb" 2>&1); then
    printf '%s\n' "$found" >&2
    echo "package: lintian found errors or warnings" >&2
    exit 1
fi
printf '%s\n' "$found" | grep -v 'running with root privileges' || true
echo "package: lintian reports no error or warning"

version=$(dpkg-deb --field "$deb" Version)
said=$("$tmp/root/usr/bin/verali" --version)
logged=$(zcat "$tmp/root/usr/share/doc/verali/changelog.gz" | sed -n '1s/^verali (\([^)]*\)).*/\1/p')
manual=$(zcat "$tmp/root/usr/share/man/man1/verali.1.gz" | sed -n '1s/.*"Verali \([^"]*\)".*/\1/p')
if [ "$said" != "verali $version" ] || [ "$logged" != "$version" ] || [ "$manual" != "$version" ]; then
    echo "versions differ: package $version, --version '$said', changelog $logged, manual $manual" >&2
    exit 1
fi
echo "package: version $version everywhere"

doc_dir=$(dirname "$(ls "$root"/docs/VERALI.DOC "$root"/VERALI.DOC 2>/dev/null | head -n1)")
keys='? snap:SCREEN Esc Ctrl-End'
run() { # program, KARDOC value or "unset", screen
    script=$(printf '%s\n' "$keys" | sed "s|SCREEN|$3|")
    (
        cd "$tmp"
        if [ "$2" = unset ]; then unset KARDOC; else KARDOC=$2; export KARDOC; fi
        printf '%s\n' "$script" | "$1" --headless --adapter vga:2 --seed 1 --keys -
    )
}
run "$tmp/root/usr/bin/verali" unset "$tmp/package.png"
run "$root/build/shell/verali" "$doc_dir" "$tmp/source.png"
run "$root/build/shell/verali" "$tmp/nowhere" "$tmp/missing.png"
cmp "$tmp/package.png" "$tmp/source.png"
if cmp -s "$tmp/package.png" "$tmp/missing.png"; then
    echo "the packaged program did not find its help document" >&2
    exit 1
fi
echo "package: the unpacked program shows its help document"
