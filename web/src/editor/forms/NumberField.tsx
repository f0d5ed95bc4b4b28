"use client";

import { useEffect, useState } from "react";
import { PlainField } from "./FormPieces";

/**
 * A field for a number setting: it keeps the text as typed while it has the focus (so "1." or "-" can be typed on
 * the way to a number) and writes what `read` makes of every change.
 */
export function NumberField({ label, value, read, onValue, testID }: { label: string; value: unknown; read: (text: string) => unknown; onValue: (value: unknown) => void; testID?: string }) {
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
        inputMode="decimal"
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
