// Writes an Apple icon family from PNG files. Hand-written because png2icns re-encodes the large sizes as
// JPEG 2000, about ten times the size of the PNG files, while the format also takes PNG data as it is.
// Usage: node write-icns.mjs <out.icns> <16.png> <32.png> <128.png> <256.png>
import { readFileSync, writeFileSync } from "node:fs";

const [out, ...pngs] = process.argv.slice(2);
const types = ["icp4", "icp5", "ic07", "ic08"];
if (!out || pngs.length !== types.length) {
  console.error("usage: write-icns.mjs <out.icns> <16.png> <32.png> <128.png> <256.png>");
  process.exit(2);
}

const element = (type, data) => {
  const head = Buffer.alloc(8);
  head.write(type, 0, "latin1");
  head.writeUInt32BE(data.length + 8, 4);
  return Buffer.concat([head, data]);
};

const body = Buffer.concat(types.map((type, i) => element(type, readFileSync(pngs[i]))));
writeFileSync(out, element("icns", body));
