#!/usr/bin/env bash
# Renders quorvel.svg into the window icon images (needs rsvg-convert from librsvg2-bin).
# The PNGs are committed; run this again only after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 20 24 32 40 48 64 96 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "quorvel-$size.png" quorvel.svg
done
