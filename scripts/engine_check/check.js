// Draws every frame of the atlas with Phaser and with PixiJS at its cell of a
// grid, at scale 1 from its top-left corner, and compares the result with the
// source pictures' pixels at the same places (GRID, PAGES, TURNED and
// expected.rgba come from engine_check.sh). Writes one line per engine into
// #result; for an atlas with turned frames it tells the wrong frames apart.
'use strict';

const NAMES = Object.keys(GRID.cells);

// Each pixel's cell as its index in NAMES, -1 between cells.
const CELL_OF = (() => {
  const cells = new Int32Array(GRID.width * GRID.height).fill(-1);
  NAMES.forEach((name, index) => {
    const cell = GRID.cells[name], source = GRID.sources[name];
    for (let y = cell.y; y < cell.y + source.h; ++y) cells.fill(index, y * GRID.width + cell.x, y * GRID.width + cell.x + source.w);
  });
  return cells;
})();

// The name of the cell that holds the point, for telling where a difference is.
function CellAt(x, y) {
  const index = CELL_OF[y * GRID.width + x];
  if (index < 0) return `no cell (${x}, ${y})`;
  const cell = GRID.cells[NAMES[index]];
  return `${NAMES[index]} (${x - cell.x}, ${y - cell.y})`;
}

// Colour premultiplied by alpha: both engines keep pixels so (a 2D canvas
// inside, WebGL in its buffer), so a pixel is only defined to 1 in this form.
function Premultiplied(pixels, at) {
  const alpha = pixels[at + 3];
  return [0, 1, 2].map((c) => Math.round(pixels[at + c] * alpha / 255)).concat(alpha);
}

// The pixels that differ, the first of them, and the frames they lie in.
function Compare(actual, expected, actualPremultiplied) {
  let differ = 0, first = '';
  const wrong = new Set();
  for (let i = 0; i < expected.length; i += 4) {
    const a = actualPremultiplied ? Array.from(actual.slice(i, i + 4)) : Premultiplied(actual, i);
    const e = Premultiplied(expected, i);
    if (a.every((value, c) => Math.abs(value - e[c]) <= 1)) continue;
    if (!differ) {
      first = `; first at ${CellAt((i / 4) % GRID.width, Math.floor(i / 4 / GRID.width))}: ${a} instead of ${e}`;
    }
    ++differ;
    wrong.add(CELL_OF[i / 4]);
  }
  return {differ, first, wrong};
}

// How many frames are wrong, told apart by whether the atlas holds them turned.
function WrongFrames(wrong) {
  if (TURNED.length === 0) return '';
  const turned = new Set(TURNED);
  let wrongTurned = 0;
  for (const index of wrong) wrongTurned += index >= 0 && turned.has(NAMES[index]);
  return `, frames wrong: ${wrongTurned} of ${turned.size} turned, ${wrong.size - wrongTurned} upright`;
}

function DrawWithPhaser() {
  return new Promise((resolve) => {
    let drawn = 0;
    const game = new Phaser.Game({
      type: Phaser.WEBGL, width: GRID.width, height: GRID.height, transparent: true, banner: false,
      render: {pixelArt: true, antialias: false, roundPixels: true, preserveDrawingBuffer: true}, audio: {noAudio: true},
      scene: {
        preload() { PAGES.forEach((page, i) => this.load.atlas('page' + i, page.image, page.json)); },
        create() {
          PAGES.forEach((page, i) => {
            for (const name of this.textures.get('page' + i).getFrameNames()) {
              const cell = GRID.cells[name];
              if (!cell) continue;
              this.add.image(cell.x, cell.y, 'page' + i, name).setOrigin(0, 0);
              ++drawn;
            }
          });
          this.game.events.once('postrender', () => {
            // The WebGL buffer drawn onto a 2D canvas, both premultiplied, then read back.
            const copy = document.createElement('canvas');
            copy.width = GRID.width;
            copy.height = GRID.height;
            const context = copy.getContext('2d');
            context.drawImage(game.canvas, 0, 0);
            resolve({pixels: context.getImageData(0, 0, GRID.width, GRID.height).data, drawn, premultiplied: false});
          });
        },
      },
    });
  });
}

async function DrawWithPixi() {
  const app = new PIXI.Application();
  await app.init({width: GRID.width, height: GRID.height, backgroundAlpha: 0, preference: 'webgl', antialias: false});
  // The first page's descriptor names the others; PixiJS loads them with it.
  const first = await PIXI.Assets.load(PAGES[0].json);
  let drawn = 0;
  for (const sheet of [first, ...(first.linkedSheets || [])]) {
    for (const [name, texture] of Object.entries(sheet.textures)) {
      const cell = GRID.cells[name];
      if (!cell) continue;
      texture.source.scaleMode = 'nearest';
      const sprite = new PIXI.Sprite(texture);
      sprite.position.set(cell.x, cell.y);
      app.stage.addChild(sprite);
      ++drawn;
    }
  }
  app.render();
  const frame = new PIXI.Rectangle(0, 0, GRID.width, GRID.height);
  const {pixels} = app.renderer.extract.pixels({target: app.stage, frame});
  return {pixels, drawn, premultiplied: true};
}

async function Check() {
  const expected = new Uint8Array(await (await fetch('atlas/expected.rgba')).arrayBuffer());
  const names = Object.keys(GRID.cells).length;
  const lines = [];
  // A page that draws with other engines names them in ENGINES before this file.
  const engines = typeof ENGINES === 'undefined' ? [['Phaser', DrawWithPhaser], ['PixiJS', DrawWithPixi]] : ENGINES;
  for (const [engine, draw] of engines) {
    try {
      const {pixels, drawn, premultiplied} = await draw();
      const {differ, first, wrong} = Compare(pixels, expected, premultiplied);
      const ok = differ === 0 && drawn === names;
      lines.push(`${engine} ${ok ? 'OK' : 'FAILED'}: ${drawn} of ${names} frames drawn, ${differ} pixels differ` +
                 `${WrongFrames(wrong)}${first}`);
    } catch (error) {
      lines.push(`${engine} FAILED: ${error}`);
    }
  }
  document.getElementById('result').textContent = lines.join('\n');
}

// The animation page (ANIMATIONS given) borrows Compare and runs its own check.
if (typeof ANIMATIONS === 'undefined') Check();
