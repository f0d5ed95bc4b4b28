import { MDXEditor, headingsPlugin, jsxPlugin, listsPlugin, tablePlugin, type MDXEditorMethods } from "@mdxeditor/editor";
import { render, waitFor } from "@testing-library/react";
import { createRef } from "react";
import { describe, expect, it } from "vitest";
import { documentTextPlugin } from "./documentTextPlugin";
import { jsxComponentDescriptors } from "./jsxDescriptors";

async function throughEditor(text: string): Promise<{ written: string; html: string }> {
  const ref = createRef<MDXEditorMethods>();
  const errors: string[] = [];
  const view = render(
    <MDXEditor
      ref={ref}
      markdown={text}
      onError={({ error }) => errors.push(error)}
      plugins={[jsxPlugin({ jsxComponentDescriptors }), headingsPlugin(), listsPlugin(), tablePlugin(), documentTextPlugin()]}
    />,
  );
  await waitFor(() => expect(ref.current).not.toBeNull());
  expect(errors).toEqual([]);
  const result = { written: `${ref.current!.getMarkdown()}\n`, html: ref.current!.getContentEditableHTML() };
  view.unmount();
  return result;
}

describe("the document text through the rich editor", () => {
  it.each([
    ["a green highlight", "==🟢green== text\n"],
    ["yellow written with its emoji", "==🟡plain==\n"],
    ["coloured text", "a ^^🔵blue^^ b\n"],
    ["a yellow run before a blue run stays two marks", "==🟡a====🔵b==\n"],
    ["inline math", "Area $\\pi r^2$ here\n"],
    ["escaped doubled markers", "a\\=\\=b\\=\\=c and \\^\\^x\\^\\^\n"],
  ])("%s comes back as written", async (_name, text) => {
    expect((await throughEditor(text)).written).toBe(text);
  });

  it.each([
    ["two adjacent green runs are one mark with one emoji", "==🟢a====🟢b==\n", "==🟢ab==\n"],
    ["a mark without an emoji is yellow", "==plain==\n", "==🟡plain==\n"],
    ["formats inside a mark are written around it", "==🟢**bold**==\n", "**==🟢bold==**\n"],
  ])("%s", async (_name, text, written) => {
    expect((await throughEditor(text)).written).toBe(written);
  });

  it("shows coloured runs without their emoji and maths as a chip", async () => {
    const { html } = await throughEditor("==🟢green== and $x^2$\n");
    expect(html).toContain('data-color-key="green"');
    expect(html).not.toContain("🟢");
    expect(html).toContain('class="mdx-inline-math-chip"');
    expect(html).toContain('data-latex="x^2"');
  });
});
