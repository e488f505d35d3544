#!/usr/bin/env bash
# Makes the .deb from a built tree (default: build/) and checks it as a user would get it:
# unpacked into a scratch root (dpkg -x), every program runs from there with only the
# package's own files (libraries and plug-ins found relative to the programs), a profile can
# be created, and the desktop entries and AppStream metadata validate.
# scripts/check-package.sh [BUILD_DIR]. Prints the package's file, size and Depends line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scripts/ensure-packages.sh dpkg-dev file desktop-file-utils appstream

fail()
{
    echo "check-package: $*" >&2
    exit 1
}

# Only the .deb made now is looked at, never one left from an earlier run.
out="$build/package"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || fail "cpack failed (see $out/_CPack_Packages)"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $out"
deb=${debs[0]}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"

# What the package holds: the three programs and nothing else in bin/, a manual page for
# each, and the icon every desktop entry names.
programs=(velmora-host OrvantaMailImport OrvantaPlus)
[ "$(ls "$usr/bin" | sort)" = "$(printf '%s\n' "${programs[@]}" | sort)" ] \
    || fail "bin/ holds $(ls "$usr/bin" | tr '\n' ' ')"
for program in "${programs[@]}"; do
    [ -f "$usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done
for entry in "$usr"/share/applications/*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no scalable icon $icon"
    [ -f "$usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$entry: no 48x48 icon $icon"
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$usr/bin/$exec" ] || fail "$entry: Exec names $exec, which the package does not hold"
done
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null \
    || appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml

# Every ELF file finds its libraries inside the root or the system, through a RUNPATH
# relative to itself: none may point into the build tree.
while IFS= read -r file; do
    runpath=$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    case "$runpath" in
    "" | '$ORIGIN'*) ;;
    *) fail "$file: RUNPATH $runpath" ;;
    esac
    libraries=$(env -u LD_LIBRARY_PATH ldd "$file")
    if grep -q 'not found' <<<"$libraries"; then
        fail "$file: $(grep 'not found' <<<"$libraries" | tr -s ' \t\n' ' ')"
    fi
    if grep -qF "$build" <<<"$libraries"; then
        fail "$file loads from the build tree"
    fi
done < <(find "$root" -type f \( -perm -u+x -o -name '*.so*' \) -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)

# The programs run from another folder, with a home of their own and no build tree in
# reach: plug-ins only from the package (no ORV_PLUGIN_PATH).
home="$scratch/home"
mkdir -p "$home"
run()
{
    (cd "$scratch" && env -u LD_LIBRARY_PATH -u ORV_PLUGIN_PATH HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=offscreen "$@")
}
for program in "${programs[@]}"; do
    help=$(run "$usr/bin/$program" --help) || fail "$program --help failed"
    grep -q "^Usage: $program" <<<"$help" || fail "$program --help printed no usage"
done
run "$usr/bin/velmora-host" profile create "$scratch/profile" --name "Zkušební profil" --demo >/dev/null
shown=$(run "$usr/bin/velmora-host" profile show "$scratch/profile")
grep -q "Zkušební profil" <<<"$shown" || fail "the created profile does not show: $shown"
# The host shell itself, on that profile, with its plug-ins (rendered offscreen).
run "$usr/bin/velmora-host" --profile "$scratch/profile" --screenshot "$scratch/host.png"
[ -s "$scratch/host.png" ] || fail "the host shell rendered nothing"

echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
