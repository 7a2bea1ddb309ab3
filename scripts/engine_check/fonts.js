// Draws each case's line with Phaser's and PixiJS's BitmapText from the XML
// BMFont, one font size in from the top-left corner, and compares the drawn
// coverage with the font's own layout of the line (CASES and the .alpha
// pictures come from fonts.sh). Each engine places a line's top where its
// own conventions put it, so the two pictures are aligned by the top-left of
// their inked pixels; after that every pixel must agree to within 1. Writes
// one line per case and engine into #result.
'use strict';

// The alpha of every pixel, white text being drawn: premultiplied, it is any channel's value too.
function AlphaOf(pixels) {
  const alpha = new Uint8Array(pixels.length / 4);
  for (let i = 0; i < alpha.length; ++i) alpha[i] = pixels[i * 4 + 3];
  return alpha;
}

// The top-left corner of the inked pixels' box.
function InkCorner(alpha, width) {
  let left = Infinity, top = Infinity;
  alpha.forEach((value, i) => {
    if (value === 0) return;
    left = Math.min(left, i % width);
    top = Math.min(top, Math.floor(i / width));
  });
  return {left, top};
}

function Compare(drawn, expected, width, height) {
  const a = InkCorner(drawn, width), e = InkCorner(expected, width);
  const dx = a.left - e.left, dy = a.top - e.top;
  let differ = 0, first = '';
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const ax = x + dx, ay = y + dy;
      const got = ax >= 0 && ay >= 0 && ax < width && ay < height ? drawn[ay * width + ax] : 0;
      const want = expected[y * width + x];
      if (Math.abs(got - want) <= 1) continue;
      if (!differ) first = `; first at (${x}, ${y}): ${got} instead of ${want}`;
      ++differ;
    }
  }
  return `${differ} pixels differ, line moved by (${dx}, ${dy})${first}`;
}

function DrawWithPhaser(c) {
  return new Promise((resolve) => {
    const game = new Phaser.Game({
      type: Phaser.WEBGL, width: c.width, height: c.height, transparent: true, banner: false,
      render: {pixelArt: true, antialias: false, roundPixels: true, preserveDrawingBuffer: true}, audio: {noAudio: true},
      scene: {
        preload() { this.load.bitmapFont(c.name, `cases/${c.name}.png`, `cases/${c.name}.xml`); },
        create() {
          this.add.bitmapText(c.size, c.size, c.name, c.text);
          this.game.events.once('postrender', () => {
            const copy = document.createElement('canvas');
            copy.width = c.width;
            copy.height = c.height;
            const context = copy.getContext('2d');
            context.drawImage(game.canvas, 0, 0);
            const pixels = context.getImageData(0, 0, c.width, c.height).data;
            resolve(pixels);
          });
        },
      },
    });
  });
}

async function DrawWithPixi(c) {
  const app = new PIXI.Application();
  await app.init({width: c.width, height: c.height, backgroundAlpha: 0, preference: 'webgl', antialias: false});
  // PixiJS's loader never finishes in headless Chromium, nor does a fetch once
  // a renderer has run: the page and the XML were loaded before, and the XML
  // is read with PixiJS's own BMFont XML parser.
  const page = PIXI.Texture.from(c.image);
  page.source.scaleMode = 'nearest';
  const data = PIXI.bitmapFontXMLStringParser.parse(c.xml);
  PIXI.Cache.set(`${data.fontFamily}-bitmap`, new PIXI.BitmapFont({data, textures: [page]}));
  const text = new PIXI.BitmapText({text: c.text, style: {fontFamily: c.face, fontSize: c.size}});
  text.position.set(c.size, c.size);
  app.stage.addChild(text);
  app.render();
  const frame = new PIXI.Rectangle(0, 0, c.width, c.height);
  const {pixels} = app.renderer.extract.pixels({target: app.stage, frame});
  app.destroy();
  return pixels;
}

async function Check() {
  // Every file first: a fetch made once a renderer has run never finishes in headless Chromium.
  for (const c of CASES) {
    c.expected = new Uint8Array(await (await fetch(`cases/${c.name}.alpha`)).arrayBuffer());
    c.xml = await (await fetch(`cases/${c.name}.xml`)).text();
    c.image = await createImageBitmap(await (await fetch(`cases/${c.name}.png`)).blob(),
                                      {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
  }
  const lines = [];
  for (const c of CASES) {
    const expected = c.expected;
    for (const [engine, draw] of [['Phaser', DrawWithPhaser], ['PixiJS', DrawWithPixi]]) {
      try {
        const result = Compare(AlphaOf(await draw(c)), expected, c.width, c.height);
        lines.push(`${engine} ${result.startsWith('0 pixels') ? 'OK' : 'FAILED'}: ${c.name} "${c.text}": ${result}`);
      } catch (error) {
        lines.push(`${engine} FAILED: ${c.name}: ${error}`);
      }
    }
  }
  document.getElementById('result').textContent = lines.join('\n');
}

Check();
