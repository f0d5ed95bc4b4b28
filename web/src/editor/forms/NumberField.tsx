"use client";

import { useEffect, useState } from "react";
import { PlainField } from "./FormPieces";

interface DraftFieldProps {
  label: string;
  value: unknown;
  read: (text: string) => unknown;
  onValue: (value: unknown) => void;
  placeholder?: string;
  inputMode?: "decimal" | "text";
  testID?: string;
}

/**
 * A field whose text is read into a value: it keeps the text as typed while it has the focus (so "1." or a
 * trailing comma can be typed on the way) and writes what `read` makes of every change.
 */
export function DraftField({ label, value, read, onValue, placeholder, inputMode = "text", testID }: DraftFieldProps) {
  const shown = value === undefined || value === null ? "" : String(value);
  const [text, setText] = useState(shown);
  const [focused, setFocused] = useState(false);
  useEffect(() => {
    if (!focused) setText(shown);
  }, [shown, focused]);
  return (
    <span onBlur={() => setFocused(false)}>
      <PlainField
        label={label}
        value={text}
        placeholder={placeholder}
        inputMode={inputMode}
        testID={testID}
        onFocus={() => setFocused(true)}
        onChangeText={(typed) => {
          setText(typed);
          onValue(read(typed));
        }}
      />
    </span>
  );
}

/** A field for a number setting. */
export const NumberField = (props: Omit<DraftFieldProps, "inputMode">) => <DraftField {...props} inputMode="decimal" />;
