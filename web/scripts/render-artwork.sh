#!/usr/bin/env bash
# Renders the committed raster artwork from its SVG sources; run it after changing an SVG.
# Needs the Debian packages librsvg2-bin, imagemagick, webp and icnsutils (icns2png checks the icon family).
set -euo pipefail

WEB="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NATIVE_ICONS="$WEB/../icons"
ICON_SVG="$WEB/public/icon.svg"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# PNG32 keeps the alpha channel even where every pixel is opaque, as the native bundlers require RGBA.
png() { # size source target
  rsvg-convert -w "$1" -h "$1" "$2" -o "$TMP/raw.png"
  /usr/bin/convert "$TMP/raw.png" -strip "PNG32:$3"
}

for size in 16 24 32 48 64 76 120 128 152 180 192 256 512; do
  png "$size" "$ICON_SVG" "$TMP/icon-$size.png"
done

for size in 192 180 152 120 76; do
  cp "$TMP/icon-$size.png" "$WEB/public/icons/icon-$size.png"
done
cp "$TMP/icon-180.png" "$WEB/public/apple-icon.png"
/usr/bin/convert "$TMP/icon-16.png" "$TMP/icon-32.png" "$WEB/public/favicon.ico"

mkdir -p "$NATIVE_ICONS"
cp "$TMP/icon-32.png" "$NATIVE_ICONS/32x32.png"
cp "$TMP/icon-128.png" "$NATIVE_ICONS/128x128.png"
cp "$TMP/icon-256.png" "$NATIVE_ICONS/128x128@2x.png"
/usr/bin/convert "$TMP/icon-16.png" "$TMP/icon-32.png" "$TMP/icon-48.png" \
  "$TMP/icon-256.png" "$NATIVE_ICONS/icon.ico"
node "$WEB/scripts/write-icns.mjs" "$NATIVE_ICONS/icon.icns" "$TMP/icon-16.png" "$TMP/icon-32.png" \
  "$TMP/icon-128.png" "$TMP/icon-256.png"
# An outside reader must find all four elements and decode the largest (it predates the other three types).
[ "$(icns2png -l "$NATIVE_ICONS/icon.icns" 2>/dev/null | grep -c "^  '")" -eq 4 ]
(cd "$TMP" && icns2png -x "$NATIVE_ICONS/icon.icns" >/dev/null 2>&1 && [ -s icon_256x256x32.png ])

for source in "$WEB"/artwork/covers/*.svg; do
  name="$(basename "$source" .svg)"
  rsvg-convert "$source" -o "$TMP/$name.png"
  cwebp -quiet -q 72 -m 6 "$TMP/$name.png" -o "$WEB/public/artwork/covers/$name.webp"
done
