"use client";

// The LaTeX field of the toolbar's math view. MathLive draws with the KaTeX fonts the program already ships, so it
// loads no fonts of its own and plays no sounds.
import { useEffect, useRef, useState } from "react";

type MathfieldElement = HTMLElement & { value: string; mathVirtualKeyboardPolicy: string; focus(): void };

let prepared: Promise<void> | null = null;

function prepareMathLive(): Promise<void> {
  prepared ??= import("mathlive").then(({ MathfieldElement }) => {
    MathfieldElement.fontsDirectory = null;
    MathfieldElement.soundsDirectory = null;
    MathfieldElement.keypressSound = null;
    MathfieldElement.plonkSound = null;
  });
  prepared.catch(() => {
    prepared = null;
  });
  return prepared;
}

export interface MathFieldProps {
  initialLatex: string;
  onSubmit: (latex: string) => void;
  onInput?: (latex: string) => void;
  fieldRef?: (field: MathfieldElement | null) => void;
}

export function MathField({ initialLatex, onSubmit, onInput, fieldRef }: MathFieldProps) {
  const host = useRef<HTMLDivElement>(null);
  const [ready, setReady] = useState(false);
  const latest = useRef({ onSubmit, onInput });
  latest.current = { onSubmit, onInput };

  useEffect(() => {
    let cancelled = false;
    void prepareMathLive().then(() => !cancelled && setReady(true));
    return () => {
      cancelled = true;
    };
  }, []);

  useEffect(() => {
    if (!ready || !host.current) return;
    const field = document.createElement("math-field") as MathfieldElement;
    field.setAttribute("data-testid", "Editor.Toolbar.MathField");
    field.mathVirtualKeyboardPolicy = "auto";
    field.value = initialLatex;
    const onInputEvent = () => latest.current.onInput?.(field.value);
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      latest.current.onSubmit(field.value);
    };
    field.addEventListener("input", onInputEvent);
    field.addEventListener("keydown", onKey);
    host.current.append(field);
    fieldRef?.(field);
    requestAnimationFrame(() => field.focus());
    return () => {
      field.removeEventListener("input", onInputEvent);
      field.removeEventListener("keydown", onKey);
      field.remove();
      fieldRef?.(null);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the field is made once per opening; later LaTeX comes from the author typing in it.
  }, [ready]);

  return <div ref={host} className="editor-math-field" />;
}
