#!/bin/sh
# Builds the Debian package from the programs of a build that is already made and checks it: the
# package lints without an error or a warning (what lintian reports otherwise is overridden in
# debian/ with its reason), it holds the three programs and their manual pages, its dependencies
# are computed, its maintainer scripts make tarn an alternative for editor and remove it again,
# and its version is the programs'. Exit 77 when the Debian build tools are missing.
#
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)

for tool in dpkg-buildpackage dh lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: the package is not built"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-buildpackage writes the package beside the tree it builds: a tree of the packaging alone,
# in a directory of its own, leaves nothing behind in the sources.
mkdir "$work/tarn"
cp -r "$source_dir/debian" "$source_dir/man" "$source_dir/README.md" "$work/tarn/"
if ! (cd "$work/tarn" && TARN_BUILT="$build_dir" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1); then
    cat "$work/build.log"
    echo "FAIL: dpkg-buildpackage"
    exit 1
fi
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb="$work/tarn_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

lintian --fail-on error,warning "$work"/tarn_*.changes || fail "lintian"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in usr/bin/tarn usr/bin/paintout usr/bin/paintin usr/share/man/man1/tarn.1.gz \
    usr/share/man/man1/paintout.1.gz usr/share/man/man1/paintin.1.gz \
    usr/share/doc/tarn/copyright usr/share/doc/tarn/changelog.gz; do
    echo "$contents" | grep -qx "\./$path" || fail "the package lacks $path"
done
dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "no computed dependencies"

dpkg-deb -e "$deb" "$work/control"
grep -q "update-alternatives --install /usr/bin/editor editor /usr/bin/tarn" \
    "$work/control/postinst" || fail "postinst does not make tarn an alternative for editor"
grep -q "update-alternatives --remove editor /usr/bin/tarn" "$work/control/prerm" ||
    fail "prerm does not remove the alternative"

program_version=$("$build_dir/tarn" --version | awk '{ print $2 }')
[ "$program_version" = "$version" ] ||
    fail "the package's version $version is not the program's $program_version"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the package $(basename "$deb") builds and lints"
