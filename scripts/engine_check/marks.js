// Loads the JSON atlas with PixiJS and checks that its textures carry the
// anchors and nine-slice borders given (CASES from marks.py), and that a
// NineSliceSprite made from each panel's frame, stretched to each of
// CASES.sizes, draws the same pixels as one made from the panel's own
// picture with the same borders. Writes one line into #result.
'use strict';

function Same(actual, expected) { return JSON.stringify(actual) === JSON.stringify(expected); }

// What the textures carry that differs from what was given.
function WrongMarks(textures) {
  const wrong = [];
  for (const [name, anchor] of Object.entries(CASES.anchors)) {
    const texture = textures[name];
    if (!texture) wrong.push(`${name} missing`);
    else if (!Same({x: texture.defaultAnchor.x, y: texture.defaultAnchor.y}, anchor)) {
      wrong.push(`${name} anchor ${JSON.stringify(texture.defaultAnchor)}`);
    }
  }
  for (const [name, borders] of Object.entries(CASES.borders)) {
    const texture = textures[name];
    if (texture && !Same(texture.defaultBorders, borders)) {
      wrong.push(`${name} borders ${JSON.stringify(texture.defaultBorders)}`);
    }
  }
  return wrong;
}

// The pixels of a NineSliceSprite of the texture stretched to w x h; borders
// given for a texture that carries none.
function Drawn(app, texture, w, h, borders) {
  texture.source.scaleMode = 'nearest';
  const sprite = new PIXI.NineSliceSprite({
    texture, width: w, height: h,
    ...(borders ? {leftWidth: borders.left, topHeight: borders.top, rightWidth: borders.right,
                   bottomHeight: borders.bottom} : {}),
  });
  // Drawn from its top-left corner, not the texture's anchor, so that both land alike.
  sprite.anchor.set(0, 0);
  app.stage.removeChildren();
  app.stage.addChild(sprite);
  app.render();
  const frame = new PIXI.Rectangle(0, 0, w, h);
  return app.renderer.extract.pixels({target: app.stage, frame}).pixels;
}

// How many pixels of the two w-wide drawings differ by more than 1 in a
// channel, and where the first does.
function Differing(a, b, w) {
  let differ = 0, first = '';
  for (let i = 0; i < a.length; i += 4) {
    const pixelA = Array.from(a.slice(i, i + 4)), pixelB = Array.from(b.slice(i, i + 4));
    if (pixelA.every((value, c) => Math.abs(value - pixelB[c]) <= 1)) continue;
    if (!differ) first = ` (first at ${(i / 4) % w}, ${Math.floor(i / 4 / w)}: ${pixelA} instead of ${pixelB})`;
    ++differ;
  }
  return differ ? `${differ} pixels differ${first}` : '';
}

async function Check() {
  const app = new PIXI.Application();
  // Drawn only when asked: a running ticker would spend the page's time budget on frames.
  await app.init({width: 128, height: 128, backgroundAlpha: 0, preference: 'webgl', antialias: false, autoStart: false});
  // Pictures decoded in a worker never arrive in this headless page; the page's own decoder gives the same pixels.
  PIXI.Assets.setPreferences({preferWorkers: false});
  const sheet = await PIXI.Assets.load('atlas/sheet.json');
  const wrong = WrongMarks(sheet.textures);
  let compared = 0;
  for (const [name, path] of Object.entries(CASES.sources)) {
    const source = await PIXI.Assets.load(path);
    for (const [w, h] of CASES.sizes) {
      const differ = Differing(Drawn(app, sheet.textures[name], w, h), Drawn(app, source, w, h, CASES.borders[name]), w);
      if (differ) wrong.push(`${name} at ${w} x ${h}: ${differ}`);
      ++compared;
    }
  }
  const anchors = Object.keys(CASES.anchors).length, borders = Object.keys(CASES.borders).length;
  document.getElementById('result').textContent =
      `PixiJS ${wrong.length ? 'FAILED' : 'OK'}: ${anchors} anchors and ${borders} borders as given, ` +
      `${compared} nine-slice sprites drawn as from their sources` + (wrong.length ? `; ${wrong.join('; ')}` : '');
}

Check().catch((error) => { document.getElementById('result').textContent = `PixiJS FAILED: ${error}`; });
