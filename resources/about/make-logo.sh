#!/usr/bin/env bash
# Draws the maker's logo (logo.jpg, 200 x 119) with ImageMagick. Run once after changing it;
# the JPEG is kept in the tree. The white background is drawn transparent by the About dialog.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 200x119 xc:white \
    -fill '#F6B93B' -stroke '#E59A12' -strokewidth 2 -draw 'circle 128,30 128,10' \
    -stroke none -fill '#5B8FD6' \
    -draw 'circle 62,56 62,36' -draw 'circle 92,42 92,14' -draw 'circle 124,54 124,32' \
    -draw 'circle 146,62 146,48' -draw 'roundrectangle 46,50 160,76 12,12' \
    -stroke '#FFFFFF' -strokewidth 2 \
    -draw 'line 50,58 156,58' -draw 'line 48,66 158,66' -draw 'line 64,44 120,44' -draw 'line 72,32 110,32' \
    -stroke '#2E5FA8' -strokewidth 2 \
    -draw 'line 70,24 70,76' -draw 'line 88,16 88,76' -draw 'line 106,20 106,76' -draw 'line 124,34 124,76' \
    -draw 'line 142,50 142,76' \
    -stroke none -fill '#1F3B6E' -font DejaVu-Sans-Bold -pointsize 25 -gravity north \
    -annotate +0+78 'Skyloom' \
    -fill '#6B7C93' -font DejaVu-Sans -pointsize 10 -annotate +0+105 'S O F T W A R E' \
    -quality 95 logo.jpg
