// The rendered icons are committed binaries; the native bundlers and the manifest rely on their sizes and formats.
import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";

const web = path.join(import.meta.dirname, "..");
const nativeIcons = path.join(web, "..", "icons");
const read = (file: string) => readFileSync(file);

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const RGBA = 6;

function pngHeader(file: string) {
  const bytes = read(file);
  expect(bytes.subarray(0, 8).equals(PNG_SIGNATURE), file).toBe(true);
  expect(bytes.toString("latin1", 12, 16), file).toBe("IHDR");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), bitDepth: bytes[24], colorType: bytes[25] };
}

function icoSizes(file: string): number[] {
  const bytes = read(file);
  expect([bytes.readUInt16LE(0), bytes.readUInt16LE(2)], file).toEqual([0, 1]);
  return Array.from({ length: bytes.readUInt16LE(4) }, (_, i) => bytes[6 + i * 16] || 256);
}

describe("icons", () => {
  it.each([
    ["32x32.png", 32],
    ["128x128.png", 128],
    ["128x128@2x.png", 256],
  ])("native %s is %i pixels square, 8-bit RGBA", (name, size) => {
    expect(pngHeader(path.join(nativeIcons, name))).toEqual({ width: size, height: size, bitDepth: 8, colorType: RGBA });
  });

  it("has the web icons in the sizes their names and the manifest give", () => {
    for (const size of [192, 180, 152, 120, 76]) {
      expect(pngHeader(path.join(web, "public/icons", `icon-${size}.png`))).toMatchObject({ width: size, height: size });
    }
    expect(pngHeader(path.join(web, "public/apple-icon.png"))).toMatchObject({ width: 180, height: 180 });
  });

  it("has icon files with small and large entries", () => {
    expect(icoSizes(path.join(web, "public/favicon.ico"))).toEqual([16, 32]);
    expect(icoSizes(path.join(nativeIcons, "icon.ico"))).toEqual([16, 32, 48, 256]);
  });

  it("frames the Apple icon family correctly, with PNG data in every element", () => {
    const bytes = read(path.join(nativeIcons, "icon.icns"));
    expect(bytes.toString("latin1", 0, 4)).toBe("icns");
    expect(bytes.readUInt32BE(4)).toBe(bytes.length);
    const types: string[] = [];
    for (let offset = 8; offset < bytes.length; offset += bytes.readUInt32BE(offset + 4)) {
      types.push(bytes.toString("latin1", offset, offset + 4));
      expect(bytes.subarray(offset + 8, offset + 16).equals(PNG_SIGNATURE)).toBe(true);
    }
    expect(types).toEqual(["icp4", "icp5", "ic07", "ic08"]);
  });
});
