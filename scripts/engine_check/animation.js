// Plays every animation of the atlas with PixiJS's AnimatedSprite: each frame
// of each animation, shown by gotoAndStop, is drawn with the sprite's anchor
// (0, 0) at the cell of that frame's source picture, so that it lands where
// the untrimmed frame would; pictures in no animation are drawn as plain
// sprites. The whole is compared with the source pictures' pixels
// (expected.rgba). Also checks that the frames of each animation that are
// of one size share one trim box, so that an engine that ignores the trim offsets would not make
// them move either. ANIMATIONS (root: frame names in order) comes from
// engine_check.sh. Writes one line into #result. Uses check.js's Compare.
'use strict';

async function PlayAnimations() {
  const app = new PIXI.Application();
  // No ticker: its frames would use up the page's virtual time while the texture loads.
  await app.init({width: GRID.width, height: GRID.height, backgroundAlpha: 0, preference: 'webgl', antialias: false,
                  autoStart: false});
  // Decoded on the page's own thread, which the page's virtual time waits for.
  PIXI.Assets.setPreferences({preferWorkers: false});
  const sheet = await PIXI.Assets.load(PAGES[0].json);
  let played = 0, moving = 0;
  const inAnimation = new Set();
  for (const [root, names] of Object.entries(ANIMATIONS)) {
    const textures = sheet.animations[root];
    if (!textures || textures.length !== names.length) throw new Error(`animation ${root} not read as written`);
    // Frames of one size must share one box; pictures of other sizes can only share it clipped.
    const boxOfSize = new Map();
    for (const texture of textures) {
      const size = `${texture.orig.width}x${texture.orig.height}`, box = JSON.stringify(texture.trim || null);
      if (!boxOfSize.has(size)) boxOfSize.set(size, box);
      if (boxOfSize.get(size) !== box) {
        ++moving;
        break;
      }
    }
    names.forEach((name, frame) => {
      textures[frame].source.scaleMode = 'nearest';
      const sprite = new PIXI.AnimatedSprite(textures, false);  // shown frame by frame, not by a ticker
      sprite.anchor.set(0, 0);
      sprite.gotoAndStop(frame);
      sprite.position.set(GRID.cells[name].x, GRID.cells[name].y);
      app.stage.addChild(sprite);
      inAnimation.add(name);
      ++played;
    });
  }
  for (const [name, texture] of Object.entries(sheet.textures)) {
    if (inAnimation.has(name) || !GRID.cells[name]) continue;
    const sprite = new PIXI.Sprite(texture);
    sprite.position.set(GRID.cells[name].x, GRID.cells[name].y);
    app.stage.addChild(sprite);
  }
  app.render();
  const {pixels} = app.renderer.extract.pixels({target: app.stage, frame: new PIXI.Rectangle(0, 0, GRID.width, GRID.height)});
  return {pixels, played, moving};
}

async function CheckAnimations() {
  let line;
  try {
    const expected = new Uint8Array(await (await fetch('atlas/expected.rgba')).arrayBuffer());
    const {pixels, played, moving} = await PlayAnimations();
    const {differ, first} = Compare(pixels, expected, true);
    const animations = Object.keys(ANIMATIONS).length;
    const ok = differ === 0 && moving === 0 && animations > 0;
    line = `PixiJS animations ${ok ? 'OK' : 'FAILED'}: ${animations} animations, ${played} frames played, ` +
           `${moving} with frames of different boxes, ${differ} pixels differ${first}`;
  } catch (error) {
    line = `PixiJS animations FAILED: ${error}`;
  }
  document.getElementById('result').textContent = line;
}

CheckAnimations();
