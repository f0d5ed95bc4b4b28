import { MockedProvider } from "@apollo/client/testing";
import { render } from "@testing-library/react";
import { vi } from "vitest";
import { MdxEditor } from "@/editor/rich/MdxEditor";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

/** The real rich editor over a text, with the change handler that receives every text it reports. */
export function renderMdxEditor(value: string) {
  const onChange = vi.fn();
  const view = render(
    <NextTamaguiProvider>
      <MockedProvider>
        <MdxEditor value={value} onChange={onChange} />
      </MockedProvider>
    </NextTamaguiProvider>,
  );
  return { ...view, onChange };
}
