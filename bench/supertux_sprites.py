#!/usr/bin/env python3
"""Prints the benchmark's real sprites, one path a line in a fixed order: every
PNG of supertux-data's images/ (apt install supertux-data) whose sides are at
most 160 pixels. With --sizes, their widths and heights instead, "W H" a line."""
import os
import struct
import sys

IMAGES = '/usr/share/games/supertux2/images'
if not os.path.isdir(IMAGES):
    sys.exit('supertux-data is not installed')
for folder, subfolders, files in sorted(os.walk(IMAGES)):
    subfolders.sort()
    for name in sorted(files):
        if name.endswith('.png'):
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                w, h = struct.unpack('>II', f.read(24)[16:24])
            if max(w, h) <= 160:
                print(f'{w} {h}' if '--sizes' in sys.argv[1:] else path)
