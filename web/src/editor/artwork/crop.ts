import type { ArtworkRole } from "@/documents/artwork/artwork";

// Cropping a chosen picture to the shape of its place: a cover is three times as wide as high, an avatar square.

export interface Size {
  width: number;
  height: number;
}

export interface CropRect extends Size {
  x: number;
  y: number;
}

/** Width divided by height of each artwork role. */
export const ARTWORK_ASPECTS: Record<ArtworkRole, number> = { COVER: 3, AVATAR: 1 };

/** The longest side of a cropped picture; larger crops are scaled down to it. */
const MAX_CROPPED_SIDE = 2048;

/** JPEG quality of a cropped picture. */
export const CROP_QUALITY = 0.8;

/** The largest rectangle of the aspect inside the image, centred, in whole pixels. */
export function centredCrop(image: Size, aspect: number): CropRect {
  const width = Math.max(1, Math.min(image.width, Math.round(image.height * aspect)));
  const height = Math.max(1, Math.min(image.height, Math.round(width / aspect)));
  return { x: Math.floor((image.width - width) / 2), y: Math.floor((image.height - height) / 2), width, height };
}

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/** The crop moved by a distance in image pixels, kept inside the image. */
export function moveCrop(crop: CropRect, image: Size, dx: number, dy: number): CropRect {
  return { ...crop, x: Math.round(clamp(crop.x + dx, 0, image.width - crop.width)), y: Math.round(clamp(crop.y + dy, 0, image.height - crop.height)) };
}

/** The size a crop is written at: its own, scaled down so that its longest side is at most `maxSide`. */
export function croppedSize(crop: Size, maxSide = MAX_CROPPED_SIDE): Size {
  const scale = Math.min(1, maxSide / Math.max(crop.width, crop.height));
  return { width: Math.max(1, Math.round(crop.width * scale)), height: Math.max(1, Math.round(crop.height * scale)) };
}

/** The scale that fits the image into a box without enlarging it. */
export function fitScale(image: Size, box: Size): number {
  return Math.min(1, box.width / image.width, box.height / image.height);
}
