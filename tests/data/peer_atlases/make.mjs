// Packs the given sprites with free-tex-packer-core into OUT/peer.json and its
// page, with trimming and rotation, the way its users made their atlases; the
// sprites are copied to OUT/sources, where the test compares every frame.
//
//   node make.mjs PEERS_DIR OUT FILE...
import { createRequire } from 'module';
import fs from 'fs';

const [peersDir, out, ...files] = process.argv.slice(2);
const require = createRequire(peersDir + '/');
const freeTex = require('free-tex-packer-core');

const images = files.map((path) => ({ path: path.split('/').pop(), contents: fs.readFileSync(path) }));
const options = { textureName: 'peer', width: 512, height: 512, fixedSize: false, powerOfTwo: true, padding: 1,
                  allowRotation: true, allowTrim: true, detectIdentical: true, exporter: 'JsonHash',
                  removeFileExtension: true, packer: 'MaxRectsBin', packerMethod: 'BestShortSideFit' };
const outputs = await freeTex.packAsync(images, options);
for (const file of outputs) fs.writeFileSync(`${out}/${file.name}`, file.buffer);
fs.mkdirSync(`${out}/sources`, { recursive: true });
for (const path of files) fs.copyFileSync(path, `${out}/sources/${path.split('/').pop()}`);
