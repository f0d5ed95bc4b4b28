"use client";

import { useEffect, useRef, useState, type PointerEvent } from "react";
import { XStack, YStack, useThemeName } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useScrollControl } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { TextField } from "@/ui/forms/TextField";
import { FieldWrapper } from "./FieldWrapper";
import { drawnSignature, signatureParts, strokeColor, strokePath, typedSignature, type PadPoint } from "./signature";
import { fieldTestID, useInputField, type InputBlockProps } from "./useInputField";

type Mode = "draw" | "text";

/** The pad goes back to rest this long after the last stroke. */
const IDLE_MS = 3000;

function modeOf(value: unknown): Mode {
  return typeof value === "object" && value !== null && (value as { mode?: unknown }).mode === "text" ? "text" : "draw";
}

export function SignatureInput(props: InputBlockProps & { height?: number }) {
  const field = useInputField(props, null);
  const height = typeof props.height === "number" ? props.height : 150;
  const themeName = useThemeName();
  const scroll = useScrollControl();
  const [mode, setMode] = useState<Mode>(() => modeOf(field.value));
  const [paths, setPaths] = useState<string[]>(() => signatureParts(field.value).paths);
  const [text, setText] = useState(() => signatureParts(field.value).text);
  const [active, setActive] = useState(false);
  const [stroke, setStroke] = useState<PadPoint[] | null>(null);
  const pad = useRef<SVGSVGElement>(null);
  const idle = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const stored = useRef(JSON.stringify(field.value ?? null));

  // A value set from outside (a loaded record, a cleared form) replaces what the pad holds.
  const valueJson = JSON.stringify(field.value ?? null);
  useEffect(() => {
    if (valueJson === stored.current) return;
    stored.current = valueJson;
    const parts = signatureParts(field.value);
    setPaths(parts.paths);
    setText(parts.text);
    if (field.value) setMode(modeOf(field.value));
  }, [valueJson, field.value]);

  useEffect(() => () => clearTimeout(idle.current), []);

  const store = (next: ReturnType<typeof drawnSignature>) => {
    stored.current = JSON.stringify(next);
    field.setValue(next);
  };
  const keepActive = () => {
    clearTimeout(idle.current);
    idle.current = setTimeout(() => setActive(false), IDLE_MS);
  };
  const activate = () => {
    if (field.disabled) return;
    setActive(true);
    keepActive();
  };

  const pointAt = (event: PointerEvent<SVGSVGElement>): PadPoint => {
    const box = pad.current?.getBoundingClientRect();
    return { x: event.clientX - (box?.left ?? 0), y: event.clientY - (box?.top ?? 0) };
  };
  const endStroke = () => {
    if (!stroke) return;
    scroll.setScrollEnabled(true);
    const next = [...paths, strokePath(stroke)];
    setStroke(null);
    setPaths(next);
    store(drawnSignature(next));
    keepActive();
  };

  const empty = mode === "draw" ? paths.length === 0 && !stroke : text.trim() === "";
  const ink = strokeColor(themeName);

  const clear = () => {
    setPaths([]);
    setText("");
    setStroke(null);
    store(null);
  };
  const switchMode = (next: string) => {
    const chosen = next as Mode;
    setMode(chosen);
    if (chosen === "text" && text.trim() !== "") store(typedSignature(text));
  };

  return (
    <FieldWrapper label={field.label} required={field.required} disabled={field.disabled} error={field.error} htmlFor={field.controlId} testID={fieldTestID(field)}>
      <XStack alignItems="center" gap="$2">
        <SegmentedControl
          aria-label={__("Signature mode")}
          items={[
            { value: "draw", label: __("Draw"), testID: "SignatureInput.Mode.draw" },
            { value: "text", label: __("Text"), testID: "SignatureInput.Mode.text" },
          ]}
          value={mode}
          disabled={field.disabled}
          onChange={switchMode}
        />
        <XStack flex={1} />
        <Button size="$3" testID="SignatureInput.Clear" disabled={field.disabled || empty} onPress={clear}>
          {__("Clear")}
        </Button>
      </XStack>
      {mode === "draw" ? (
        <YStack
          position="relative"
          height={height}
          borderWidth={active ? 2 : 1}
          borderColor={active ? "$blue10" : "$borderColor"}
          borderRadius="$4"
          overflow="hidden"
          backgroundColor="$color1"
        >
          <svg
            ref={pad}
            data-testid="SignatureInput.Pad"
            width="100%"
            height={height}
            style={{ touchAction: "none", display: "block" }}
            onPointerDown={(event) => {
              if (field.disabled) return;
              if (!active) {
                activate();
                return;
              }
              event.currentTarget.setPointerCapture?.(event.pointerId);
              scroll.setScrollEnabled(false);
              setStroke([pointAt(event)]);
              keepActive();
            }}
            onPointerMove={(event) => {
              if (stroke) setStroke([...stroke, pointAt(event)]);
            }}
            onPointerUp={endStroke}
            onPointerCancel={endStroke}
          >
            {[...paths, ...(stroke ? [strokePath(stroke)] : [])].map((path, index) => (
              <path key={index} d={path} fill="none" stroke={ink} strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" />
            ))}
          </svg>
          {!active && paths.length === 0 ? (
            <YStack position="absolute" top={0} left={0} right={0} bottom={0} alignItems="center" justifyContent="center">
              <Button testID="SignatureInput.Start" disabled={field.disabled} onPress={activate}>
                {__("Click to Sign")}
              </Button>
            </YStack>
          ) : null}
        </YStack>
      ) : (
        <TextField
          id={field.controlId}
          testID="SignatureInput.Text"
          value={text}
          placeholder={__("Type your signature")}
          disabled={field.disabled}
          autoCapitalize="words"
          fontSize="$8"
          fontFamily={"cursive" as never}
          textAlign="center"
          onChangeText={(typed) => {
            setText(typed);
            store(typedSignature(typed));
          }}
        />
      )}
    </FieldWrapper>
  );
}
