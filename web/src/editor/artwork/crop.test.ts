import { describe, expect, it } from "vitest";
import { ARTWORK_ASPECTS, centredCrop, croppedSize, fitScale, moveCrop } from "./crop";

describe("cropping artwork", () => {
  it.each([
    { name: "a wide photo becomes a centred 3:1 cover", image: { width: 1200, height: 800 }, aspect: ARTWORK_ASPECTS.COVER, crop: { x: 0, y: 200, width: 1200, height: 400 } },
    { name: "a very wide strip keeps its height", image: { width: 1000, height: 100 }, aspect: ARTWORK_ASPECTS.COVER, crop: { x: 350, y: 0, width: 300, height: 100 } },
    { name: "a landscape photo becomes a centred square avatar", image: { width: 640, height: 480 }, aspect: ARTWORK_ASPECTS.AVATAR, crop: { x: 80, y: 0, width: 480, height: 480 } },
    { name: "a portrait photo becomes a square from its middle", image: { width: 300, height: 501 }, aspect: 1, crop: { x: 0, y: 100, width: 300, height: 300 } },
    { name: "a picture of the right shape is kept whole", image: { width: 900, height: 300 }, aspect: 3, crop: { x: 0, y: 0, width: 900, height: 300 } },
    { name: "a one-pixel picture stays one pixel", image: { width: 1, height: 1 }, aspect: 3, crop: { x: 0, y: 0, width: 1, height: 1 } },
  ])("$name", ({ image, aspect, crop }) => {
    expect(centredCrop(image, aspect)).toEqual(crop);
  });

  it.each([
    { name: "slides along the free side", dx: 0, dy: -50, y: 150 },
    { name: "stops at the top", dx: 0, dy: -500, y: 0 },
    { name: "stops at the bottom", dx: 0, dy: 500, y: 400 },
    { name: "does not leave the sides it fills", dx: 80, dy: 0, y: 200 },
  ])("a cover frame $name", ({ dx, dy, y }) => {
    const image = { width: 1200, height: 800 };
    expect(moveCrop(centredCrop(image, 3), image, dx, dy)).toEqual({ x: 0, y, width: 1200, height: 400 });
  });

  it.each([
    { crop: { width: 1200, height: 400 }, size: { width: 1200, height: 400 } },
    { crop: { width: 6000, height: 2000 }, size: { width: 2048, height: 683 } },
    { crop: { width: 3000, height: 3000 }, size: { width: 2048, height: 2048 } },
  ])("a crop of $crop.width x $crop.height is written at $size.width x $size.height", ({ crop, size }) => {
    expect(croppedSize(crop)).toEqual(size);
  });

  it("the view shrinks a large picture to fit and never enlarges a small one", () => {
    expect(fitScale({ width: 1000, height: 500 }, { width: 500, height: 300 })).toBe(0.5);
    expect(fitScale({ width: 100, height: 50 }, { width: 500, height: 300 })).toBe(1);
  });
});
