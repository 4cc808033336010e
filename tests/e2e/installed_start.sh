#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts the installed program through its launcher
# (offscreen, in screenshot mode: it ends itself once start-up is done). Checks the installed
# layout, the desktop entry and metainfo, and that the program worked from the installed folder:
# the settings' ExePath names it and the verified picture-archive copy was made from its archive.
set -euo pipefail
build="$1"
desktop_id="$2"
shared_libs="$3" # ON when the project's libraries are shared
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
folder="$prefix/lib/zembrix"

# The launcher is a relative link to the program; the program keeps its folder.
[ -L "$prefix/bin/zembrix" ] || fail "bin/zembrix is no symbolic link"
link=$(readlink "$prefix/bin/zembrix")
[ "$link" = "../lib/zembrix/zembrix" ] || fail "bin/zembrix points to $link"
for name in zembrix zembrix_web.so 202502.PIC 202502.DAT 202502.CAT OperatingInstructions.CAT; do
  [ -f "$folder/$name" ] || fail "$name is not in the program folder"
done
[ ! -e "$folder/package-managed" ] || fail "a plain install carries the package's marker"
if [ "$shared_libs" = ON ]; then
  for lib in libzembrix_core.so libzembrix_gui.so; do
    [ -f "$folder/$lib" ] || fail "$lib is not in the program folder"
  done
  # Found through $ORIGIN, never through the build folder.
  if readelf -d "$folder/zembrix" | grep -q "$build"; then fail "the installed program names the build folder"; fi
  readelf -d "$folder/zembrix" | grep -q 'R.*PATH.*\$ORIGIN' || fail "the program has no \$ORIGIN search path"
fi

# The desktop's files, outside the program folder.
share="$prefix/share"
entry="$share/applications/$desktop_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/$desktop_id.metainfo.xml" > "$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
grep -qx 'StartupWMClass=Zembrix' "$entry" || fail "no StartupWMClass"
grep -qx 'Exec=zembrix' "$entry" || fail "Exec is not the bare program"
for size in 16 22 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$desktop_id.png"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file -b "$icon" 2>&1)"
done

# Start through the launcher, found on the PATH as the entry's Exec is.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
shot="$work/shot.png"
# Leave the build folder, so nothing could be found relative to it.
cd "$work"
ZEMBRIX_SCREENSHOT="$shot" PATH="$prefix/bin:$PATH" timeout 180 zembrix > "$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed program ended badly"; }
[ -s "$shot" ] || { cat "$work/run.log"; fail "no screenshot: start-up did not end"; }
ini="$XDG_CONFIG_HOME/Kavlo/Zembrix.ini"
grep -qx "ExePath=S:$folder/" "$ini" || fail "ExePath is not the installed folder: $(grep -i '^ExePath=' "$ini")"
copy="$XDG_DATA_HOME/Kavlo/Zembrix/202502.PIC"
[ -f "$copy" ] || fail "no verified copy of the picture archive"
cmp -s "$copy" "$folder/202502.PIC" || fail "the picture-archive copy differs from the installed archive"
echo "installed into a scratch prefix and started through the launcher from $folder"
