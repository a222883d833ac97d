#!/usr/bin/env bash
# Installs the built game into a fresh prefix, as a player or a packager would, and checks it:
#   tests/install/install_test.sh BUILD_DIR APP_ID
# the launcher entry and the software-centre listing validate, the icons are there at every
# size, and the installed program, started from an unrelated folder, reads the installed
# level files and reaches the main menu.
set -euo pipefail

build=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kipporoll share/kipporoll/levels/e1/l01.tmj share/kipporoll/levels/e1/l01.solution \
            "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ ! -e "$prefix/share/kipporoll/levels/test" ] || fail "the test maps are installed"

# PNG: width and height are the big-endian words at bytes 16 and 20.
for size in 48 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
    [ "$w $h" = "$size $size" ] || fail "the ${size}px icon is ${w}x${h}"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 \
    || { cat "$work/appstream.txt" >&2; fail "the metainfo does not validate"; }

# From another folder, with no checkout in sight of the working folder.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere"
"$prefix/bin/kipporoll" --headless --until 5 --data-dir data --trace t.jsonl 2>err.txt \
    || { cat err.txt >&2; fail "the installed program failed"; }
grep -q '"kind":"menu","name":"MainMenu","action":"activate"' t.jsonl || fail "the installed program never shows the main menu"
grep -q '"level":"error"' t.jsonl && { grep '"level":"error"' t.jsonl >&2; fail "the installed program logged errors"; }

# The level files it reads are the installed ones: a broken map put there is what it reports.
echo "not a map" > "$prefix/share/kipporoll/levels/e1/l20.tmj"
if "$prefix/bin/kipporoll" --check-levels >out.txt 2>&1; then fail "--check-levels missed the installed broken map"; fi
grep -q "l20.tmj" out.txt || { cat out.txt >&2; fail "--check-levels did not read the installed levels"; }
echo "installed, validated and started from another folder"
