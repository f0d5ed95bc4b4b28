import { MockedProvider } from "@apollo/client/testing";
import { render } from "@testing-library/react";
import { createRef } from "react";
import { vi } from "vitest";
import type { MdxEditorHandle } from "@/editor/rich/editorMessages";
import { MdxEditor, type MdxEditorProps } from "@/editor/rich/MdxEditor";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

/**
 * The real rich editor over a text, with the change handler that receives every text it reports and the handle a
 * host sends its messages through; `props` are further props of the editor.
 */
export function renderMdxEditor(value: string, props: Partial<MdxEditorProps> = {}) {
  const onChange = vi.fn();
  const ref = createRef<MdxEditorHandle>();
  const view = render(
    <NextTamaguiProvider>
      <MockedProvider>
        <MdxEditor ref={ref} value={value} onChange={onChange} {...props} />
      </MockedProvider>
    </NextTamaguiProvider>,
  );
  return { ...view, onChange, ref };
}
