import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { MarkdownText } from "./textStyle";

function renderDocument(text: string, components?: ComponentMap) {
  return render(
    <NextTamaguiProvider>
      <MdxDocument doc={null} components={components}>
        {text}
      </MdxDocument>
    </NextTamaguiProvider>,
  );
}

const documentRoot = () => screen.getByTestId("MdxDocument");

// The kit's slider watches its own visibility; jsdom has no observer.
class NoIntersectionObserver {
  observe() {}
  unobserve() {}
  disconnect() {}
}

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("what a document can put on the page", () => {
  it.each([
    ['<div onClick="steal()" style="color: red" data-x="1"><script>{/* */}alert(1)</script>kept</div>', "kept"],
    ['<iframe src="https://example.com/frame"></iframe>after', "after"],
    ["<style>body</style>shown", "shown"],
    ['<object data="x.swf">fallback</object>after', "after"],
  ])("drops code-carrying elements and attributes in %j", (text, visible) => {
    renderDocument(text);
    const root = documentRoot();
    expect(root.querySelector("script, iframe, style, object")).toBeNull();
    expect(root.innerHTML).not.toMatch(/onclick|steal|data-x|color: red|alert/i);
    expect(root.textContent).toContain(visible);
  });

  it.each([
    ["[x](javascript:alert(1))"],
    ["[x](JaVaScRiPt:alert(1))"],
    ['<a href={"java\tscript:alert(1)"}>x</a>'],
    ['<a href="javascript:alert(1)">x</a>'],
    ["[x](vbscript:msgbox)"],
    ['<a href="data:text/html;base64,PHNjcmlwdD4=">x</a>'],
  ])("renders no link for %j", (text) => {
    renderDocument(text);
    expect(documentRoot().querySelector("a")).toBeNull();
    expect(documentRoot().textContent).toBe("x");
  });

  it.each([
    ["[site](https://example.com/a)", "https://example.com/a"],
    ["[mail](mailto:ada@example.com)", "mailto:ada@example.com"],
    ["[heading](#intro)", "#intro"],
    ["<a href=\"https://example.com\" onClick=\"x\">jsx</a>", "https://example.com"],
  ])("keeps the link of %j", (text, href) => {
    renderDocument(text);
    const link = documentRoot().querySelector("a")!;
    expect(link.getAttribute("href")).toBe(href);
    expect(link.getAttribute("onclick")).toBeNull();
  });

  it("shows media only from allowed addresses", () => {
    renderDocument('![pic](https://example.com/p.png)\n\n![evil](javascript:alert(1).png)\n\n<img src="data:text/html,x" alt="page" onError="alert(1)" />');
    const images = documentRoot().querySelectorAll("img");
    expect([...images].map((image) => image.getAttribute("src"))).toEqual(["https://example.com/p.png"]);
    expect(documentRoot().textContent).toContain("evil");
    expect(documentRoot().innerHTML).not.toMatch(/onerror/i);
  });

  it("renders math as MathML without the commands that make links or styles", () => {
    renderDocument("Inline $a^2$ and $\\href{javascript:alert(1)}{x}$ and $\\htmlStyle{color:red}{y}$\n\n$$\n\\frac{1}{2}\n$$");
    const root = documentRoot();
    expect(root.querySelectorAll("math")).toHaveLength(4);
    expect(root.querySelector("math[display=block] mfrac")).not.toBeNull();
    expect(root.querySelector("a, [href], [style*='color:red']")).toBeNull();
  });

  it("shows the same LaTeX inline and as a block each in its own form, however often it comes", () => {
    renderDocument("$x+1$ first\n\n$$\nx+1\n$$\n\n$x+1$ again\n\n$$\nx+1\n$$");
    const forms = [...documentRoot().querySelectorAll("math")].map((math) => math.getAttribute("display") ?? "inline");
    expect(forms).toEqual(["inline", "block", "inline", "block"]);
  });

  it("shows LaTeX that cannot be parsed in KaTeX's error form", () => {
    renderDocument("$\\frac{1}$");
    expect(documentRoot().textContent).toContain("\\frac{1}");
  });
});

describe("lists", () => {
  it("cycles unordered markers by depth and restarts depth in an ordered list", () => {
    renderDocument("- one\n  - two\n    - three\n      - four\n\n1. first\n   - inside");
    const shapes = [...documentRoot().querySelectorAll("[data-testid^=markdown-list-marker]")].map((marker) => marker.getAttribute("data-testid")!.replace("markdown-list-marker-", ""));
    expect(shapes).toEqual(["disc", "circle", "square", "disc", "disc"]);
  });

  it("numbers ordered items from the list's start", () => {
    renderDocument("3. three\n4. four");
    expect(documentRoot().textContent).toBe("3.three4.four");
  });

  it("gives task items a live checkbox keyed by their position", () => {
    renderDocument("- [ ] first\n- [x] second");
    const second = screen.getByTestId("task-list-checkbox-task-list-item-2");
    expect(second.getAttribute("aria-checked")).toBe("true");
    expect(second.getAttribute("aria-label")).toBe("second");
    fireEvent.click(screen.getByTestId("task-list-checkbox-task-list-item-1"));
    expect(screen.getByTestId("task-list-checkbox-task-list-item-1").getAttribute("aria-checked")).toBe("true");
  });

  it("shows a checkbox outside a task item with its state, and it cannot be changed", () => {
    renderDocument('<input type="checkbox" checked />');
    const box = documentRoot().querySelector("[role=checkbox]")!;
    expect([box.getAttribute("aria-checked"), box.hasAttribute("disabled")]).toEqual(["true", true]);
    fireEvent.click(box);
    expect(box.getAttribute("aria-checked")).toBe("true");
  });

  it("shows a non-checkbox input as text", () => {
    renderDocument('<input type="text" />');
    expect(documentRoot().textContent).toBe('[input type="text"]');
  });
});

describe("paragraphs", () => {
  function Result({ label, formula }: { label?: string; formula?: string; children?: ReactNode }) {
    return <MarkdownText testID="Result">{`${label ?? ""}=${formula}`}</MarkdownText>;
  }
  const components = { Result: Object.assign(Result, { inline: (props: Record<string, unknown>) => !props.label }) } as unknown as ComponentMap;

  it("keeps a paragraph with an inline result a text run, and stacks it when the result has a label", () => {
    renderDocument('Total: <Result formula="1+1" />', components);
    expect(documentRoot().querySelector("p")).not.toBeNull();
    renderDocument('Total: <Result label="Sum" formula="1+1" />', components);
    expect(screen.getAllByTestId("MdxDocument")[1].querySelector("p")).toBeNull();
  });
});

describe("headings", () => {
  it("copies a link to the heading and resets the mark after 1.5 seconds", async () => {
    vi.useFakeTimers();
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    renderDocument("## Getting started");
    const mark = screen.getByTestId("markdown-heading-anchor-getting-started");
    expect(mark.getAttribute("aria-label")).toBe("Copy link to heading Getting started");
    await act(async () => fireEvent.click(mark));
    expect(writeText).toHaveBeenCalledWith(`${window.location.origin}${window.location.pathname}${window.location.search}#getting-started`);
    expect(mark.textContent).toBe(" ✓");
    expect(mark.getAttribute("aria-label")).toBe("Link copied");
    await act(async () => vi.advanceTimersByTime(1500));
    expect(mark.textContent).toBe(" #");
  });

  it("says nothing was copied when the clipboard refuses the link", async () => {
    vi.stubGlobal("navigator", { clipboard: { writeText: vi.fn(async () => Promise.reject(new Error("Not allowed"))) } });
    renderDocument("## Getting started");
    const mark = screen.getByTestId("markdown-heading-anchor-getting-started");
    await act(async () => fireEvent.click(mark));
    expect(mark.textContent).toBe(" #");
    expect(mark.getAttribute("aria-label")).toBe("Copy link to heading Getting started");
  });

  it("has no copy mark without an id", () => {
    renderDocument("<h2>Plain</h2>");
    expect(documentRoot().querySelector("[data-testid^=markdown-heading-anchor]")).toBeNull();
  });
});

describe("code blocks", () => {
  it.each([
    ["sh", true],
    ["js", true],
    ["brainfuck", false],
  ])("highlights %s: %s", (language, highlighted) => {
    renderDocument(`\`\`\`${language}\necho "hi"\n\`\`\``);
    const code = within(screen.getByTestId("CodeBlock")).getByText((_, element) => element?.tagName === "CODE");
    expect(code.textContent).toBe('echo "hi"');
    expect(code.querySelectorAll("span[style]").length > 0).toBe(highlighted);
  });

  it("copies the code and says so only after the clipboard took it", async () => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    renderDocument("```\nline\n```");
    const button = screen.getByTestId("CodeBlock.CopyButton");
    expect(button.getAttribute("aria-label")).toBe("Copy code");
    await act(async () => fireEvent.click(button));
    expect(writeText).toHaveBeenCalledWith("line");
    expect(button.getAttribute("aria-label")).toBe("Copied code");
  });
});

describe("tables", () => {
  const column = () => screen.getAllByTestId("MarkdownTable.Row").map((row) => row.textContent);

  it("sorts numbers by value, words by text, and returns to document order on the third press", () => {
    renderDocument("| Value |\n| --- |\n| 10 |\n| word |\n| 9 |");
    const header = screen.getByTestId("MarkdownTable.Header.0");
    expect(header.textContent).toBe("Value ⇅");
    fireEvent.click(header);
    expect(header.textContent).toBe("Value ↑");
    expect(column().indexOf("9")).toBeLessThan(column().indexOf("10"));
    fireEvent.click(header);
    expect(header.textContent).toBe("Value ↓");
    fireEvent.click(header);
    expect(column()).toEqual(["10", "word", "9"]);
  });
});

describe("from the keyboard", () => {
  it.each([["Enter"], [" "]])("a heading's link mark and a table's sort header take the focus and are pressed with %j", async (key) => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    renderDocument("## Prices\n\n| Value |\n| --- |\n| 10 |\n| 9 |");
    const mark = screen.getByTestId("markdown-heading-anchor-prices");
    const header = screen.getByTestId("MarkdownTable.Header.0");
    for (const control of [mark, header]) expect(control.tabIndex).toBe(0);
    await act(async () => fireEvent.keyDown(mark, { key }));
    expect(writeText).toHaveBeenCalledWith(expect.stringMatching(/#prices$/));
    fireEvent.keyDown(header, { key });
    expect(header.textContent).toBe("Value ↑");
    fireEvent.keyDown(header, { key: "a" });
    expect(header.textContent).toBe("Value ↑");
  });
});

describe("highlights", () => {
  it("takes the colour of the leading emoji and hides it", () => {
    renderDocument("==🔵blue== ==plain== ==🔴a====🟢b== ^^coloured^^");
    expect(screen.getByTestId("HighlightText.blue").textContent).toBe("blue");
    expect(screen.getByTestId("HighlightText.yellow").textContent).toBe("plain");
    expect(screen.getByTestId("HighlightText.red").textContent).toBe("a");
    expect(screen.getByTestId("HighlightText.green").textContent).toBe("b");
    expect(screen.getByTestId("TextColor.yellow").textContent).toBe("coloured");
  });
});

describe("media", () => {
  it.each([
    ["![Song](https://example.com/a.MP3?x=1)", "AudioPlayer"],
    ["![Clip](https://example.com/v.webm)", "video"],
    ["![Pic](https://example.com/p.webp)", "img"],
  ])("shows %s with the right player", (text, kind) => {
    vi.stubGlobal("IntersectionObserver", NoIntersectionObserver);
    renderDocument(text);
    if (kind === "AudioPlayer") expect(screen.getByTestId("AudioPlayer")).toBeTruthy();
    else expect(documentRoot().querySelector(kind)).not.toBeNull();
  });
});
