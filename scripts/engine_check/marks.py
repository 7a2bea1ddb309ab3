#!/usr/bin/env python3
"""Makes the pictures of the pivot and nine-slice check in WORK/marks/src and
the cases the page checks them by (WORK/marks/cases.js).

The panels are drawn so that stretching them is exact whatever the filter's
sampling: each pixel's colour depends only on its distance from the nearest
edge along each side and on which of the nine parts it lies in, so every row
of a part that stretches across repeats one colour along it. button.9.png is
button.png with a one-pixel nine-patch border of black marks around it.
"""
import json
import os
import subprocess
import sys

work = sys.argv[1]
src = os.path.join(work, 'marks', 'src')
os.makedirs(src, exist_ok=True)


def write_png(name, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        for x in range(w):
            raw += bytes(pixel(x, y))
    path = os.path.join(src, name)
    # No gamma or colour chunks: a browser would correct the colours by them, and Tessarin does not.
    subprocess.run(['convert', '-size', f'{w}x{h}', '-depth', '8', 'rgba:-', '-define', 'png:exclude-chunk=all',
                    'PNG32:' + path], input=bytes(raw), check=True)


def panel(w, h, borders, seed):
    left, top, right, bottom = borders

    def part(position, size, low, high):
        # Distance into a border, or one value for the whole stretched middle.
        if position < low:
            return position + 1
        if position >= size - high:
            return 40 + size - position
        return 90

    def pixel(x, y):
        across, down = part(x, w, left, right), part(y, h, top, bottom)
        alpha = 255 if across == 90 or down == 90 else 160 + 10 * min(across % 40, down % 40)
        return (2 * across, 2 * down, seed, min(alpha, 255))
    return pixel


def nine_patch(w, h, borders, inside):
    left, top, right, bottom = borders

    def pixel(x, y):
        marks = (y == 0 and left < x <= w - right) or (x == 0 and top < y <= h - bottom)
        if x in (0, w + 1) or y in (0, h + 1):
            return (0, 0, 0, 255) if marks else (0, 0, 0, 0)
        return inside(x - 1, y - 1)
    return pixel


# A sprite with transparent margins, trimmed in the atlas; its pivot must
# stay a fraction of the whole picture.
write_png('hero.png', 20, 16, lambda x, y: (9 * x, 9 * y, 50, 255) if 4 <= x < 14 and 3 <= y < 15 else (0, 0, 0, 0))
panel_borders, button_borders = (5, 4, 6, 3), (3, 2, 4, 5)
write_png('panel.png', 24, 18, panel(24, 18, panel_borders, 70))
write_png('button.png', 16, 14, panel(16, 14, button_borders, 140))
write_png('button.9.png', 18, 16, nine_patch(16, 14, button_borders, panel(16, 14, button_borders, 140)))

cases = {
    'anchors': {'hero': {'x': 0.5, 'y': 1}, 'panel': {'x': 0.25, 'y': 0.75}, 'button': {'x': 0.25, 'y': 0.75}},
    'borders': {name: dict(zip(('left', 'top', 'right', 'bottom'), edges))
                for name, edges in (('panel', panel_borders), ('button', button_borders))},
    'sources': {'panel': 'src/panel.png', 'button': 'src/button.png'},
    'sizes': [[24, 18], [61, 23], [11, 47]],
}
with open(os.path.join(work, 'marks', 'cases.js'), 'w') as out:
    out.write('const CASES = ' + json.dumps(cases) + ';\n')
