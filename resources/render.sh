#!/usr/bin/env bash
# Renders the launcher's pictures from their SVG sources at canvas size, and
# the application icon at the sizes the package installs.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and the fonts the
# sources name (fonts-dejavu-core, fonts-liberation).
set -euo pipefail
cd "$(dirname "$0")"
render() {  # source.svg target.jpg
  local png
  png=$(mktemp --suffix=.png)
  rsvg-convert --format=png --background-color=white "$1" -o "$png"
  /usr/bin/convert "$png" -background white -flatten -quality 92 "$2"
  rm -f "$png"
}
render Logo10.svg Logo10.jpg
render criticals.svg criticals.JPG
render reduced.svg reduced.JPG
# The definitions window: U, H, S and A as the thermodynamics form computes them.
render energy.svg energy.JPG
render enthalpy.svg enthalpy.JPG
render entropy.svg entropy.JPG
render helmholtz.svg helmholtz.JPG
# The application icon: the square source, as PNG in the hicolor theme's sizes.
icon=example.kestrin_zizo.KestrinZIZO
for size in 48 128 256; do
  mkdir -p "../packaging/icons/${size}x${size}"
  rsvg-convert --format=png --width=$size --height=$size "../packaging/icons/$icon.svg" \
    -o "../packaging/icons/${size}x${size}/$icon.png"
done
