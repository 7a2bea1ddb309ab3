#!/usr/bin/env python3
"""Draws one element per class of the css format's stylesheet at its cell of
the grid, screenshots the page with headless Chromium on a transparent
background and compares the pixels with the source pictures', premultiplied
and to 1, as check.js does. Prints one result line.

    css_check.py WORK PORT   (WORK as engine_check.sh makes it, atlas/sheet.css written)
"""
import json, os, re, subprocess, sys

work, port = sys.argv[1], sys.argv[2]
grid = json.load(open(os.path.join(work, 'grid.json')))
css = open(os.path.join(work, 'atlas', 'sheet.css')).read()
classes = re.findall(r'^\.(\S+) \{', css, re.M)
drawn = [name for name in classes if name in grid['cells']]
elements = ''.join(
    f'<div class="{name}" style="position:absolute;left:{grid["cells"][name]["x"]}px;top:{grid["cells"][name]["y"]}px"></div>'
    for name in drawn)
with open(os.path.join(work, 'atlas', 'css.html'), 'w') as page:
    page.write('<!doctype html><html><head><meta charset="utf-8"><link rel="stylesheet" href="sheet.css">'
               '<style>html,body{margin:0;background:transparent}</style></head><body>' + elements + '</body></html>')
shot = os.path.join(work, 'css.png')
subprocess.run(['chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                '--force-device-scale-factor=1', '--default-background-color=00000000',
                f'--window-size={grid["width"]},{grid["height"]}', f'--screenshot={shot}',
                f'http://127.0.0.1:{port}/atlas/css.html'], check=True, capture_output=True)
actual = subprocess.check_output(['convert', shot, '-depth', '8', 'RGBA:-'])
expected = open(os.path.join(work, 'expected.rgba'), 'rb').read()


def premultiplied(pixels, at):
    alpha = pixels[at + 3]
    return [round(pixels[at + c] * alpha / 255) for c in range(3)] + [alpha]


differ, first = 0, ''
if len(actual) != len(expected):
    differ, first = -1, f'; the screenshot is {len(actual) // 4} pixels, not {len(expected) // 4}'
else:
    for at in range(0, len(expected), 4):
        if actual[at:at + 4] == expected[at:at + 4]:
            continue
        a, e = premultiplied(actual, at), premultiplied(expected, at)
        if all(abs(x - y) <= 1 for x, y in zip(a, e)):
            continue
        if not differ:
            first = f'; first at ({at // 4 % grid["width"]}, {at // 4 // grid["width"]}): {a} instead of {e}'
        differ += 1
names = len(grid['cells'])
ok = differ == 0 and len(drawn) == names
print(f'CSS {"OK" if ok else "FAILED"}: {len(drawn)} of {names} classes drawn, {differ} pixels differ{first}')
