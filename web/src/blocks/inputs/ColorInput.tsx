"use client";

import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { useRef, useState, type PointerEvent } from "react";
import { Sheet, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { TextField } from "@/ui/forms/TextField";
import { MobileSheet, MobileSheetBody, MobileSheetFrame, MobileSheetHeader } from "@/ui/overlays/MobileSheet";
import { hexToHsva, hsvaToHex, shownColor, type HsvaColor } from "./colorValue";
import { FieldWrapper } from "./FieldWrapper";
import { fieldTestID, useInputField, type InputBlockProps } from "./useInputField";

function Swatch({ color, size = 28 }: { color: string; size?: number }) {
  return <YStack testID="ColorInput.Swatch" width={size} height={size} borderRadius="$2" borderWidth={1} borderColor="$borderColor" style={{ background: color }} />;
}

/** The saturation (across) and brightness (up) of one hue. */
function SaturationPanel({ color, onChange }: { color: HsvaColor; onChange: (next: HsvaColor) => void }) {
  const panel = useRef<HTMLDivElement>(null);
  const pick = (event: PointerEvent<HTMLDivElement>) => {
    const box = panel.current?.getBoundingClientRect();
    if (!box || box.width === 0 || box.height === 0) return;
    const s = Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1);
    const v = 1 - Math.min(Math.max((event.clientY - box.top) / box.height, 0), 1);
    onChange({ ...color, s, v });
  };
  return (
    <div
      ref={panel}
      data-testid="ColorInput.Panel"
      role="presentation"
      onPointerDown={(event) => {
        event.currentTarget.setPointerCapture?.(event.pointerId);
        pick(event);
      }}
      onPointerMove={(event) => {
        if (event.buttons === 1) pick(event);
      }}
      style={{
        position: "relative",
        height: 180,
        borderRadius: 8,
        touchAction: "none",
        background: `linear-gradient(to top, #000, transparent), linear-gradient(to right, #fff, hsl(${color.h} 100% 50%))`,
      }}
    >
      <div
        style={{
          position: "absolute",
          left: `calc(${color.s * 100}% - 8px)`,
          top: `calc(${(1 - color.v) * 100}% - 8px)`,
          width: 16,
          height: 16,
          borderRadius: 8,
          border: "2px solid #fff",
          boxShadow: "0 0 2px #000",
          pointerEvents: "none",
        }}
      />
    </div>
  );
}

const sliderStyle = { width: "100%" } as const;

export function ColorInput(props: InputBlockProps) {
  const field = useInputField(props, "#000000");
  const [picking, setPicking] = useState<HsvaColor | null>(null);
  const shown = shownColor(field.value);
  const open = () => {
    if (!field.disabled) setPicking(hexToHsva(shown));
  };
  return (
    <FieldWrapper label={field.label} required={field.required} disabled={field.disabled} error={field.error} htmlFor={field.controlId} testID={fieldTestID(field)}>
      <YStack testID="ColorInput.Trigger" cursor="pointer" onPress={open}>
        {/* The field takes the keyboard (Enter or Space opens the picker); a press anywhere on it, the pointer. */}
        <YStack pointerEvents="none">
          <TextField id={field.controlId} aria-haspopup="dialog" onKeyDown={pressOnEnterOrSpace(open)} editable={false} disabled={field.disabled} value={shown} leftView={() => <XStack paddingLeft="$3"><Swatch color={shown} /></XStack>} />
        </YStack>
      </YStack>
      <MobileSheet open={picking !== null} onOpenChange={(isOpen: boolean) => !isOpen && setPicking(null)} snapPoints={[85]}>
        <Sheet.Overlay backgroundColor="$color11" opacity={0.3} />
        <MobileSheetFrame alignSelf="center" width="100%" maxWidth="$sm" testID="ColorInput.Sheet">
          <MobileSheetHeader title={field.label} onClose={() => setPicking(null)} />
          {picking ? (
            <MobileSheetBody>
              <SaturationPanel color={picking} onChange={setPicking} />
              <input
                type="range"
                aria-label={__("Hue")}
                min={0}
                max={360}
                value={Math.round(picking.h)}
                onChange={(event) => setPicking({ ...picking, h: Number(event.target.value) })}
                style={sliderStyle}
              />
              <input
                type="range"
                aria-label={__("Opacity")}
                min={0}
                max={100}
                value={Math.round(picking.a * 100)}
                onChange={(event) => setPicking({ ...picking, a: Number(event.target.value) / 100 })}
                style={sliderStyle}
              />
              <XStack alignItems="center" gap="$3">
                <Swatch color={hsvaToHex(picking)} size={40} />
                <Button
                  flex={1}
                  theme="blue"
                  testID="ColorInput.Select"
                  onPress={() => {
                    field.setValue(hsvaToHex(picking));
                    setPicking(null);
                  }}
                >
                  {__("Select")}
                </Button>
              </XStack>
            </MobileSheetBody>
          ) : null}
        </MobileSheetFrame>
      </MobileSheet>
    </FieldWrapper>
  );
}
