#!/usr/bin/env bash
# Renders the four pictures of the definitions window from their SVG sources,
# each at the exact size of the canvas that shows it.
# Needs rsvg-convert (librsvg2-bin), ImageMagick and fonts-liberation.
set -euo pipefail
cd "$(dirname "$0")"
for name in energy enthalpy entropy helmholtz; do
  rsvg-convert "$name.svg" -o "$name.png"
  /usr/bin/convert "$name.png" -background white -flatten -type TrueColor -quality 92 "$name.JPG"
  rm -f "$name.png"
done
