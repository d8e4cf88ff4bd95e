#!/usr/bin/env bash
# The Debian package as a user receives it: made with CPack from the build
# tree, unpacked with dpkg-deb -x, its files listed, its programs run from the
# unpacked tree, its desktop entry and metadata validated.
#   run.sh BUILD_DIR SCRATCH_DIR VERSION APPLICATION_ID PYTHON_MODULE(0|1)
set -euo pipefail
build=$1 scratch=$2 version=$3 id=$4 python_module=$5

fail() {
  echo "package test: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/kestrin-zizo_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no kestrin-zizo_${version}_*.deb in $scratch"
deb=${debs[0]}

# The control fields; Depends comes from dpkg-shlibdeps, and the font of the windows.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrin-zizo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Maintainer)" = "Kestrin ZIZO developers <developers@kestrin-zizo.example>" ] ||
  fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
depends_names=$(sed 's/ *([^)]*)//g; s/ *, */\n/g' <<<"$depends")
for lib in libc6 libqt6widgets6 libstdc++6 fonts-liberation; do
  grep -qxF -- "$lib" <<<"$depends_names" || fail "Depends lacks $lib: $depends"
done
[ -n "$(field Description)" ] || fail "no Description"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# Every file the package installs; the Python module is checked on its own below.
python_dir=usr/lib/python3/dist-packages
expected=$(sort <<LIST
usr/bin/kestrin-zizo
usr/bin/zizo
usr/share/applications/$id.desktop
usr/share/doc/kestrin-zizo/LICENSE
usr/share/doc/kestrin-zizo/README.md
usr/share/doc/kestrin-zizo/changelog.gz
usr/share/doc/kestrin-zizo/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/kestrin-zizo.1.gz
usr/share/man/man1/zizo.1.gz
usr/share/metainfo/$id.metainfo.xml
LIST
)
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | grep -v "^$python_dir/" | sort || true)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the file list differs from the expected one (< expected, > in the package)"
fi
for size in 48 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done

# The unpacked programs: their version, and a calculation that gives the
# numbers of the build tree's zizo (the reference pressure at 55 cm3/mol, 650 K).
bin=$root/usr/bin
[ "$("$bin/zizo" --version)" = "zizo (Kestrin ZIZO) $version" ] || fail "zizo --version: $("$bin/zizo" --version)"
[ "$("$bin/kestrin-zizo" --version)" = "kestrin-zizo (Kestrin ZIZO) $version" ] ||
  fail "kestrin-zizo --version: $("$bin/kestrin-zizo" --version)"
args=(pressure --volume 55 --temperature 650 --format csv)
row=$("$bin/zizo" "${args[@]}") || fail "zizo ${args[*]} failed"
[ "$row" = "$("$build/cli/zizo" "${args[@]}")" ] || fail "the packaged zizo differs from the built one: $row"
pressure=$(echo "$row" | awk -F, 'NR == 2 { print $4 }')
awk -v p="$pressure" 'BEGIN { d = p - 22.8426236; if (d < 0) d = -d; exit !(d <= 1e-7 * 22.8426236) }' ||
  fail "pressure at 55 cm3/mol, 650 K is '$pressure', not 22.8426236 MPa"

# The desktop entry starts the packaged program and names the packaged icon.
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
exec_line=$(grep '^Exec=' "$desktop")
[ -x "$bin/${exec_line#Exec=}" ] || fail "$exec_line is not a packaged program"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
grep -qx "Categories=Science;Physics;Education;" "$desktop" || fail "the desktop entry's Categories"

# The metadata: valid, about this application, its newest release this version.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects $id.metainfo.xml"; }
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metadata is '$newest', not $version"

# The manual page of zizo lists every subcommand its --help lists, and the exit statuses.
page=$(gzip -dc "$root/usr/share/man/man1/zizo.1.gz")
subcommands=$("$bin/zizo" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { on = 0 }')
[ -n "$subcommands" ] || fail "zizo --help lists no subcommands"
for sub in $subcommands; do
  awk -v sub_="$sub" 'previous == ".TP" && $0 == sub_ { found = 1 } { previous = $0 } END { exit !found }' <<<"$page" ||
    fail "zizo.1 does not list the subcommand $sub"
done
grep -q '^\.SH "EXIT STATUS"' <<<"$page" || fail "zizo.1 has no EXIT STATUS section"
for status in 0 1 2; do
  sed -n '/^\.SH "EXIT STATUS"/,/^\.SH/p' <<<"$page" | grep -qx "\.B $status" || fail "zizo.1 lacks exit status $status"
done
grep -q "$version" <<<"$page" || fail "zizo.1 does not name version $version"
gzip -dc "$root/usr/share/man/man1/kestrin-zizo.1.gz" | grep -q "$version" || fail "kestrin-zizo.1 does not name version $version"

# The Python module, when the build makes it: installed where Debian's python3
# looks for system packages, and importable from the unpacked tree.
if [ "$python_module" = 1 ]; then
  [ -d "$root/$python_dir/kestrin_zizo" ] || compgen -G "$root/$python_dir/kestrin_zizo*" >/dev/null ||
    fail "the build makes the Python module, but the package has no $python_dir/kestrin_zizo"
  PYTHONPATH="$root/$python_dir" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$version" "$root/$python_dir" <<'PY' ||
import sys
import kestrin_zizo
assert kestrin_zizo.__file__.startswith(sys.argv[2] + "/"), kestrin_zizo.__file__
assert kestrin_zizo.__version__ == sys.argv[1], kestrin_zizo.__version__
p = float(kestrin_zizo.pressure(650.0, 55.0))
assert abs(p - 22.8426236) <= 1e-7 * 22.8426236, p
PY
    fail "the packaged kestrin_zizo does not import from the package or gives other numbers"
elif [ -d "$root/$python_dir" ]; then
  fail "the package has $python_dir although the build makes no Python module"
fi

echo "package test: $(basename "$deb") is complete ($(echo "$expected" | wc -l) files checked)"
