// @ts-check
// What the run's display shows, read from the X server itself: for a program started without WebDriver, whose page
// no script can read, this is what a person in front of it would see. The display has no access control inside the
// run's namespace, so one request over its socket is all it takes.
import { createConnection } from 'node:net';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';
import { waitFor } from './processes.mjs';

/** @typedef {{ x: number, y: number, width: number, height: number }} Rect */
/** @typedef {{ width: number, height: number, pixels: Buffer }} Picture 4 bytes a pixel: blue, green, red, unused */

const ZPIXMAP = 2;
const GET_IMAGE = 73;

/**
 * Answers the bytes of the first complete message of `socket` once `complete` says how long it is.
 * @param {import('node:net').Socket} socket
 * @param {(bytes: Buffer) => number | undefined} complete the message's length, once its head has come
 * @returns {Promise<Buffer>}
 */
function message(socket, complete) {
  return new Promise((resolve, reject) => {
    let bytes = Buffer.alloc(0);
    const onData = (/** @type {Buffer} */ chunk) => {
      bytes = Buffer.concat([bytes, chunk]);
      const length = complete(bytes);
      if (length === undefined || bytes.length < length) return;
      socket.off('data', onData);
      socket.off('error', reject);
      resolve(bytes);
    };
    socket.on('data', onData);
    socket.on('error', reject);
  });
}

/**
 * The pixels of a part of the screen (the whole of it when `rect` is left out).
 * @param {{ display: string }} h
 * @param {Rect} [rect]
 * @returns {Promise<Picture>}
 */
export async function readScreen(h, rect) {
  const socket = createConnection(`/tmp/.X11-unix/X${h.display.replace(/^:/, '').split('.')[0]}`);
  try {
    // Connection set-up, least significant byte first, without authorisation.
    const setup = message(socket, (b) => (b.length >= 8 ? 8 + b.readUInt16LE(6) * 4 : undefined));
    socket.write(Buffer.from([0x6c, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0]));
    const answer = await setup;
    if (answer[0] !== 1) throw new Error(`the X server refused the connection: ${answer.subarray(8, 8 + answer[1]).toString()}`);
    const vendor = answer.readUInt16LE(24);
    const formats = answer[29];
    const screen = 40 + Math.ceil(vendor / 4) * 4 + formats * 8;
    const root = answer.readUInt32LE(screen);
    const area = rect ?? { x: 0, y: 0, width: answer.readUInt16LE(screen + 20), height: answer.readUInt16LE(screen + 22) };

    const request = Buffer.alloc(20);
    request.writeUInt8(GET_IMAGE, 0);
    request.writeUInt8(ZPIXMAP, 1);
    request.writeUInt16LE(5, 2);
    request.writeUInt32LE(root, 4);
    request.writeInt16LE(area.x, 8);
    request.writeInt16LE(area.y, 10);
    request.writeUInt16LE(area.width, 12);
    request.writeUInt16LE(area.height, 14);
    request.writeUInt32LE(0xffffffff, 16);
    const reply = message(socket, (b) => (b.length < 8 ? undefined : b[0] === 1 ? 32 + b.readUInt32LE(4) * 4 : 32));
    socket.write(request);
    const image = await reply;
    if (image[0] !== 1) throw new Error(`the X server could not read ${JSON.stringify(area)} of the screen (error ${image[1]})`);
    return { width: area.width, height: area.height, pixels: image.subarray(32, 32 + area.width * area.height * 4) };
  } finally {
    socket.destroy();
  }
}

/**
 * How many pixels differ between two pictures of the same part of the screen, by more than the rounding of an edge.
 * @param {Picture} a @param {Picture} b
 */
export function differingPixels(a, b) {
  let differing = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    const apart = Math.max(Math.abs(a.pixels[i] - b.pixels[i]), Math.abs(a.pixels[i + 1] - b.pixels[i + 1]), Math.abs(a.pixels[i + 2] - b.pixels[i + 2]));
    if (apart > 16) differing++;
  }
  return differing;
}

/** @param {string} type @param {Buffer} data */
const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const sum = Buffer.alloc(4);
  sum.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, sum]);
};

/**
 * Writes a picture as a PNG file, to be looked at among the run's artefacts.
 * @param {Picture} picture @param {string} path
 */
export function writePng(picture, path) {
  const { width, height, pixels } = picture;
  const rows = Buffer.alloc(height * (1 + width * 3));
  for (let y = 0; y < height; y++) {
    const row = y * (1 + width * 3);
    for (let x = 0; x < width; x++) {
      const from = (y * width + x) * 4;
      const to = row + 1 + x * 3;
      rows[to] = pixels[from + 2];
      rows[to + 1] = pixels[from + 1];
      rows[to + 2] = pixels[from];
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  writeFileSync(path, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]));
}

/**
 * Waits until a part of the screen shows what `expected` showed there, but for a caret's blink: what a person sees
 * once a click has been answered. On a time-out both pictures are kept beside the test's other artefacts.
 * @param {import('./harness.mjs').Harness} h @param {string} what @param {Rect} rect @param {Picture} expected
 */
export async function screenShows(h, what, rect, expected) {
  let last = expected;
  await waitFor(what, async () => {
    last = await readScreen(h, rect);
    return differingPixels(last, expected) <= (rect.width * rect.height) / 100 ? true : undefined;
  }, { timeoutMs: 60_000, intervalMs: 150 }).catch((error) => {
    const name = what.replace(/[^a-z]+/gi, '-');
    writePng(last, join(h.testDir, `${name}-seen.png`));
    writePng(expected, join(h.testDir, `${name}-expected.png`));
    throw error;
  });
}

/**
 * Waits until a part of the screen shows the same in three looks 200 ms apart: drawn, and no longer changing.
 * @param {import('./harness.mjs').Harness} h @param {string} what @param {Rect} rect
 */
export async function stillScreen(h, what, rect) {
  let last = await readScreen(h, rect);
  let still = 0;
  await waitFor(what, async () => {
    const now = await readScreen(h, rect);
    still = differingPixels(now, last) === 0 ? still + 1 : 0;
    last = now;
    return still >= 2 ? true : undefined;
  }, { timeoutMs: 30_000, intervalMs: 200 });
}
