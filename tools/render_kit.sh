#!/bin/sh
# Renders every SVG of the shared art kit to PNG for review, plus a contact sheet of them all.
# Usage: tools/render_kit.sh [output-dir]   (default: build-kit/ in the repository)
# Needs rsvg-convert (Debian package librsvg2-bin). Also checks that each file's width and
# height are plain px and match its viewBox, since the engine takes a sprite's size from them.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
KIT="$ROOT/assets/sprites/common"
OUT=${1:-"$ROOT/build-kit"}
command -v rsvg-convert >/dev/null || { echo "render_kit: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
mkdir -p "$OUT/png" "$OUT/svg"
bad=0
cell=190
cols=8
n=0
body=""
for f in "$KIT"/*.svg; do
  name=$(basename "$f" .svg)
  root=$(tr '\n' ' ' < "$f" | sed -n 's/.*\(<svg[^>]*>\).*/\1/p' | head -c 2000)
  w=$(printf '%s' "$root" | sed -n 's/.* width="\([0-9.]*\)".*/\1/p')
  h=$(printf '%s' "$root" | sed -n 's/.* height="\([0-9.]*\)".*/\1/p')
  vb=$(printf '%s' "$root" | sed -n 's/.* viewBox="\([^"]*\)".*/\1/p')
  if [ -z "$w" ] || [ -z "$h" ] || [ "$vb" != "0 0 $w $h" ]; then
    echo "render_kit: $f: width/height ($w x $h) do not match viewBox \"$vb\"" >&2
    bad=1
  fi
  if ! rsvg-convert "$f" -o "$OUT/png/$name.png"; then
    echo "render_kit: $f: rsvg-convert failed" >&2
    bad=1
    continue
  fi
  cp "$f" "$OUT/svg/"
  x=$(( (n % cols) * cell )); y=$(( (n / cols) * (cell + 24) ))
  body="$body<image href=\"svg/$name.svg\" x=\"$((x + 10))\" y=\"$((y + 10))\" width=\"$((cell - 20))\" height=\"$((cell - 20))\"/>"
  body="$body<text x=\"$((x + cell / 2))\" y=\"$((y + cell + 10))\" text-anchor=\"middle\">$name ${w}x${h}</text>"
  n=$((n + 1))
done
rows=$(( (n + cols - 1) / cols ))
W=$((cols * cell)); H=$((rows * (cell + 24)))
cat > "$OUT/contact.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$W" height="$H" viewBox="0 0 $W $H">
<rect width="$W" height="$H" fill="#6B5D55"/>
<g font-family="DejaVu Sans" font-size="12" fill="#FFF6E5">$body</g>
</svg>
SVG
rsvg-convert "$OUT/contact.svg" -o "$OUT/contact.png"
echo "render_kit: $n sprites -> $OUT/png, contact sheet $OUT/contact.png"
exit $bad
