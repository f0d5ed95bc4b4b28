"use client";

// The crop step after a picture was chosen: the picture with a frame of its place's shape, which the author slides
// over it; the part inside the frame is what is uploaded.
import { useEffect, useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import type { PreparedImage } from "@/data/uploads/MediaInput";
import { __ } from "@/i18n";
import { centredCrop, CROP_QUALITY, croppedSize, fitScale, moveCrop, type CropRect, type Size } from "./crop";

/** The most the picture takes of the dialog. */
const VIEW: Size = { width: 500, height: 300 };
/** How far an arrow key slides the frame, in screen pixels. */
const KEY_STEP = 10;

/** The part of the picture inside the crop, as a JPEG file named after the original. */
async function cropToFile(image: HTMLImageElement, crop: CropRect, name: string): Promise<PreparedImage> {
  const size = croppedSize(crop);
  const canvas = document.createElement("canvas");
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error(__("Artwork could not be uploaded."));
  context.drawImage(image, crop.x, crop.y, crop.width, crop.height, 0, 0, size.width, size.height);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, "image/jpeg", CROP_QUALITY));
  if (!blob) throw new Error(__("Artwork could not be uploaded."));
  return { file: new File([blob], `${name.replace(/\.[^.]*$/, "") || "artwork"}.jpg`, { type: "image/jpeg" }), ...size };
}

export interface ArtworkCropperProps {
  file: File;
  aspect: number;
  onDone: (image: PreparedImage | null) => void;
}

export function ArtworkCropper({ file, aspect, onDone }: ArtworkCropperProps) {
  const [source] = useState(() => URL.createObjectURL(file));
  const image = useRef<HTMLImageElement>(null);
  const [natural, setNatural] = useState<Size | null>(null);
  const [crop, setCrop] = useState<CropRect | null>(null);
  const [failed, setFailed] = useState(false);
  const drag = useRef<{ x: number; y: number; crop: CropRect } | null>(null);
  useEffect(() => () => URL.revokeObjectURL(source), [source]);

  const scale = natural ? fitScale(natural, VIEW) : 1;
  const slide = (from: CropRect, dx: number, dy: number) => natural && setCrop(moveCrop(from, natural, dx / scale, dy / scale));

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (!crop || event.button !== 0) return;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    drag.current = { x: event.clientX, y: event.clientY, crop };
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const start = drag.current;
    if (start) slide(start.crop, event.clientX - start.x, event.clientY - start.y);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const moves: Record<string, [number, number]> = { ArrowLeft: [-KEY_STEP, 0], ArrowRight: [KEY_STEP, 0], ArrowUp: [0, -KEY_STEP], ArrowDown: [0, KEY_STEP] };
    const move = moves[event.key];
    if (!move || !crop) return;
    event.preventDefault();
    slide(crop, ...move);
  };
  const confirm = async () => {
    if (!crop || !image.current) return;
    try {
      onDone(await cropToFile(image.current, crop, file.name));
    } catch {
      setFailed(true);
    }
  };

  return (
    <YStack testID="ArtworkPicker.Cropper" gap="$3" alignItems="center">
      <SizableText size="$2" color="$color10">
        {__("Drag the frame to choose the part of the picture to use.")}
      </SizableText>
      <div style={{ position: "relative", overflow: "hidden", width: natural ? natural.width * scale : VIEW.width, height: natural ? natural.height * scale : VIEW.height }}>
        <img
          ref={image}
          src={source}
          alt=""
          draggable={false}
          style={{ display: "block", width: "100%", height: "100%", userSelect: "none" }}
          onLoad={(event) => {
            const size = { width: event.currentTarget.naturalWidth, height: event.currentTarget.naturalHeight };
            setNatural(size);
            setCrop(centredCrop(size, aspect));
          }}
          onError={() => setFailed(true)}
        />
        {crop ? (
          // Its own keys move it (arrows slide it both ways), so assistive technology passes them through.
          // eslint-disable-next-line jsx-a11y/no-noninteractive-element-interactions
          <div
            data-testid="ArtworkPicker.CropFrame"
            // eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex
            tabIndex={0}
            role="application"
            aria-label={__("Crop frame")}
            onPointerDown={onPointerDown}
            onPointerMove={onPointerMove}
            onPointerUp={() => (drag.current = null)}
            onPointerCancel={() => (drag.current = null)}
            onKeyDown={onKeyDown}
            style={{
              position: "absolute",
              left: crop.x * scale,
              top: crop.y * scale,
              width: crop.width * scale,
              height: crop.height * scale,
              boxSizing: "border-box",
              border: "2px solid #ffffff",
              boxShadow: "0 0 0 9999px rgba(0, 0, 0, 0.5)",
              cursor: "move",
              touchAction: "none",
            }}
          />
        ) : null}
      </div>
      {failed ? (
        <SizableText testID="ArtworkPicker.Error" size="$2" color="$red10">
          {__("Artwork could not be uploaded.")}
        </SizableText>
      ) : null}
      <XStack gap="$2" alignSelf="flex-end">
        <Button testID="ArtworkPicker.Crop.Cancel" chromeless onPress={() => onDone(null)}>
          {__("Cancel")}
        </Button>
        <Button testID="ArtworkPicker.Crop.Confirm" theme="blue" disabled={!crop || failed} onPress={() => void confirm()}>
          {__("Use image")}
        </Button>
      </XStack>
    </YStack>
  );
}
