import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { DocumentRenderers } from "@/app/DocumentRenderers";
import { MdxText } from "@/documents/runtime/MdxText";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { MARKDOWN_EDITOR_STYLE_SHEET } from "./markdownStyles";
import { NavigationRow, SidePanel } from "./ReaderNavigation";

const inKit = (node: React.ReactNode) => render(<NextTamaguiProvider>{node}</NextTamaguiProvider>);
const inDocument = (node: React.ReactNode) => inKit(<DocumentRenderers>{node}</DocumentRenderers>);

describe("short MDX texts", () => {
  it("renders Markdown but shows block tags as text", () => {
    inDocument(<MdxText>{'**Pick** one <Tabs id="x">tab</Tabs> $x$'}</MdxText>);
    expect(document.body.textContent).toContain('Pick one <Tabs id="x">tab</Tabs>');
    expect(document.querySelector("math")).not.toBeNull();
  });

  it("shows its failure text in place", () => {
    inDocument(<MdxText>{"{code()}"}</MdxText>);
    expect(document.body.textContent).toBe("Unable to preview MDX: Expressions are not allowed in documents: {code()}");
  });
});

describe("reader navigation", () => {
  it("marks the active row as the current page", () => {
    inKit(
      <>
        <NavigationRow href="/a" title="Intro" active testID="row-a" />
        <NavigationRow href="/b" title="Next" depth={2} testID="row-b" />
      </>,
    );
    expect(screen.getByTestId("row-a").closest("a")?.getAttribute("aria-current")).toBe("page");
    expect(screen.getByTestId("row-b").closest("a")?.getAttribute("aria-current")).toBeNull();
  });

  it("draws no side panel without content or outline", () => {
    inKit(<SidePanel testID="panel" />);
    expect(screen.queryByTestId("panel")).toBeNull();
    inKit(<SidePanel testID="panel" outline={<span>Outline</span>} />);
    expect(screen.getByTestId("panel").textContent).toBe("Outline");
  });
});

describe("editor style sheet", () => {
  it("carries the document styles under the editor's class", () => {
    expect(MARKDOWN_EDITOR_STYLE_SHEET).toContain(".markdown-editor-theme h1 { font-weight: 600; font-size: 30px; line-height: 46px; padding-top: 10px; padding-bottom: 10px; margin: 0; }");
    expect(MARKDOWN_EDITOR_STYLE_SHEET).toContain(".markdown-editor-theme li p { padding-bottom: 0; }");
  });
});
