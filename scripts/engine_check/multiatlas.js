// Phaser 3 loading the phaser3 format with load.multiatlas: one descriptor
// naming every page. Draws every frame at its cell of the grid, as check.js's
// engines do; check.js compares the pixels.
'use strict';

function DrawMultiatlasWithPhaser() {
  return new Promise((resolve) => {
    let drawn = 0;
    const game = new Phaser.Game({
      type: Phaser.WEBGL, width: GRID.width, height: GRID.height, transparent: true, banner: false,
      render: {pixelArt: true, antialias: false, roundPixels: true, preserveDrawingBuffer: true}, audio: {noAudio: true},
      scene: {
        preload() { this.load.multiatlas('atlas', PAGES[0].json, 'atlas/'); },
        create() {
          for (const name of this.textures.get('atlas').getFrameNames()) {
            const cell = GRID.cells[name];
            if (!cell) continue;
            this.add.image(cell.x, cell.y, 'atlas', name).setOrigin(0, 0);
            ++drawn;
          }
          this.game.events.once('postrender', () => {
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

const ENGINES = [['Phaser multiatlas', DrawMultiatlasWithPhaser]];
