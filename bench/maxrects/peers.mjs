// The peers' MaxRects on the same sprites: free-tex-packer-core packs the
// picture files itself (trimming, identical pictures once, 1-pixel padding),
// with each of its heuristics, with and without rotation; maxrects-packer
// packs the unique trimmed rectangles Tessarin's descriptor lists (RECTS: a
// file of "W H" lines). Prints one tab-separated row per run: name, texture
// W x H, texture area, pages at 512 x 512, milliseconds of the one-texture run.
//
//   node peers.mjs ENGINES_DIR RECTS FILE...
import { createRequire } from 'module';
import fs from 'fs';

const [enginesDir, rectsFile, ...files] = process.argv.slice(2);
const require = createRequire(enginesDir + '/');
const freeTex = require('free-tex-packer-core');
const { MaxRectsPacker } = await import(enginesDir + '/node_modules/maxrects-packer/dist/maxrects-packer.mjs');

const images = files.map((path, i) => ({ path: `${i}-${path.split('/').pop()}`, contents: fs.readFileSync(path) }));
const rects = fs.readFileSync(rectsFile, 'utf8').trim().split('\n').map((l) => l.split(' ').map(Number));

function sizesOf(outputs) {
  return outputs.filter((f) => f.name.endsWith('.json')).map((f) => JSON.parse(f.buffer.toString()).meta.size);
}

async function freeTexRun(method, rotate, side, pot) {
  const options = { width: side, height: side, fixedSize: false, powerOfTwo: pot, padding: 1, allowRotation: rotate,
                    detectIdentical: true, allowTrim: true, packer: 'MaxRectsBin', packerMethod: method,
                    exporter: 'JsonHash', removeFileExtension: true };
  const start = process.hrtime.bigint();
  const outputs = await freeTex.packAsync(images, options);
  return { sizes: sizesOf(outputs), ms: Number(process.hrtime.bigint() - start) / 1e6 };
}

function maxRectsRun(rotate, side, pot) {
  const start = process.hrtime.bigint();
  const packer = new MaxRectsPacker(side, side, 1, { smart: true, pot, square: false, allowRotation: rotate });
  packer.addArray(rects.map(([w, h]) => ({ width: w, height: h })));
  return { sizes: packer.bins.map((b) => ({ w: b.width, h: b.height })), ms: Number(process.hrtime.bigint() - start) / 1e6 };
}

function row(name, one, pages) {
  const size = one.sizes.length === 1 ? `${one.sizes[0].w} x ${one.sizes[0].h}` : `${one.sizes.length} textures`;
  const area = one.sizes.reduce((sum, s) => sum + s.w * s.h, 0);
  console.log([name, size, area, pages.sizes.length, one.ms.toFixed(0)].join('\t'));
}

for (const pot of [true, false]) {
  for (const rotate of [false, true]) {
    // ContactPointRule is left out: on these sprites one of its runs took 20 minutes.
    for (const method of ['BestShortSideFit', 'BestLongSideFit', 'BestAreaFit', 'BottomLeftRule']) {
      const name = `free-tex-packer-core ${method}${rotate ? ' rotate' : ''}${pot ? '' : ' any'}`;
      row(name, await freeTexRun(method, rotate, 8192, pot), await freeTexRun(method, rotate, 512, pot));
    }
    const name = `maxrects-packer smart${rotate ? ' rotate' : ''}${pot ? '' : ' any'}`;
    row(name, maxRectsRun(rotate, 8192, pot), maxRectsRun(rotate, 512, pot));
  }
}
