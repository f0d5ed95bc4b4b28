import { describe, expect, it } from "vitest";
import { completionsFor, findCompletionContext } from "./completion";
import { markdownEmphasis, mathRanges, mdxDecorationRanges, type MarkRange } from "./decorations";
import { emptyEchoMemory, receiveContent, rememberReported } from "./echo";

/** The text before "|" with the caret there. */
function at(marked: string) {
  const position = marked.indexOf("|");
  const text = marked.replace("|", "");
  return { text, position };
}

const offered = (marked: string) => {
  const { text, position } = at(marked);
  const context = findCompletionContext(text, position);
  return context ? completionsFor(context).map((item) => item.label) : null;
};

describe("completion contexts", () => {
  it.each([
    ["<Inp|", ["Input.Checkbox", "Input.Checklist", "Input.Color", "Input.Counter", "Input.Date", "Input.DateTime", "Input.Dropdown", "Input.Number", "Input.Rating", "Input.Select", "Input.Signature", "Input.Slider", "Input.Text", "Input.TextArea", "Input.Upload"]],
    ["Text\n\n<input.t|", ["Input.Text", "Input.TextArea"]],
    ["<!-- a note --> <Tim|", ["Timer"]],
    ["<Steps>\n</Ste|", ["Steps", "Steps.Item"]],
    ['<Poll prompt="Lunch?" |', ["id", "options", "multiple", "required", "visibleWhen", "requiredWhen", "disabledWhen", "triggers"]],
    ['<Poll prompt="Lunch?" mu|', ["multiple"]],
    ['<Poll id="p" multiple required |', ["prompt", "options", "visibleWhen", "requiredWhen", "disabledWhen", "triggers"]],
  ])("%j offers %j", (marked, labels) => {
    expect(offered(marked)).toEqual(labels);
  });

  it.each([
    ["after a closed tag", "<Poll prompt=\"a\">|"],
    ["inside an open quote", '<Poll prompt="Lun|'],
    ["inside open braces", "<Poll options={[|"],
    ["inside a comment", "<!-- <Inp|"],
    ["in prose", "a < b|"],
    ["an unknown component's tag", "<Banner |"],
    ["a tag further back than the window", `<Poll ${"x".repeat(2100)} |`],
    ["no tag at all", "plain|"],
  ])("nothing %s", (_name, marked) => {
    expect(offered(marked)).toBeNull();
  });

  it("a component shows its children and properties; a property inserts its empty value", () => {
    const { text, position } = at("<Callo|");
    const [callout] = completionsFor(findCompletionContext(text, position)!);
    expect(callout).toMatchObject({
      detail: "children: markdown",
      info: "Props: id: string, label: string, type: string, visibleWhen: expression\nChildren: markdown",
      type: "class",
    });
    const { text: tagText, position: tagPosition } = at("<Timer |");
    const context = findCompletionContext(tagText, tagPosition)!;
    expect(completionsFor(context).map(({ label, apply, caret, detail, info }) => ({ label, apply, caret, detail, info })).slice(0, 4)).toEqual([
      { label: "id", apply: 'id=""', caret: 4, detail: "string", info: "Timer prop" },
      { label: "label", apply: 'label=""', caret: 7, detail: "string", info: "Timer prop" },
      { label: "seconds", apply: "seconds={}", caret: 9, detail: "number", info: "Timer prop" },
      { label: "required", apply: "required={true}", caret: 15, detail: "boolean", info: "Timer prop" },
    ]);
    const { text: plain, position: plainAt } = at("<Tim|");
    expect(completionsFor(findCompletionContext(plain, plainAt)!)[0]).toMatchObject({ label: "Timer", detail: "MDX component", type: "function" });
  });
});

const marked = (text: string, ranges: MarkRange[]) => ranges.map((range) => [range.className, text.slice(range.from, range.to)]);

describe("decorations", () => {
  it("a component tag: punctuation, name, attributes, strings and expressions", () => {
    const text = '<Poll prompt="Lunch?" options={["a", "b"]} />';
    expect(marked(text, mdxDecorationRanges(text))).toEqual([
      ["cm-mdx-punctuation", "<"],
      ["cm-mdx-component", "Poll"],
      ["cm-mdx-attribute", "prompt"],
      ["cm-mdx-punctuation", "="],
      ["cm-mdx-string", '"Lunch?"'],
      ["cm-mdx-attribute", "options"],
      ["cm-mdx-punctuation", "="],
      ["cm-mdx-punctuation", "{"],
      ["cm-mdx-expression", '["a", "b"]'],
      ["cm-mdx-string", '"a"'],
      ["cm-mdx-string", '"b"'],
      ["cm-mdx-punctuation", "}"],
      ["cm-mdx-punctuation", "/>"],
    ]);
  });

  it("text inside a component is marked trimmed, with its strong and emphasised runs; lower-case tags are not components", () => {
    const text = '<div class="x">plain</div>\n<Callout label="a > b">\n  Be **bold** and *calm*\n</Callout>';
    expect(marked(text, mdxDecorationRanges(text)).filter(([name]) => !["cm-mdx-punctuation", "cm-mdx-attribute", "cm-mdx-string"].includes(name))).toEqual([
      ["cm-mdx-component", "Callout"],
      ["cm-mdx-jsx-text", "Be **bold** and *calm*"],
      ["cm-mdx-jsx-strong", "bold"],
      ["cm-mdx-jsx-emphasis", "calm"],
      ["cm-mdx-component", "Callout"],
    ]);
  });

  it("a closing tag pops back to its own opener; text after the outer element is not component text", () => {
    const text = "<Steps><Steps.Item>one</Steps>after";
    expect(marked(text, mdxDecorationRanges(text)).filter(([name]) => name === "cm-mdx-jsx-text")).toEqual([["cm-mdx-jsx-text", "one"]]);
  });

  it("Markdown that takes longer than its budget marks nothing", () => {
    expect(markdownEmphasis("**a**", 0, -1)).toEqual([]);
    expect(markdownEmphasis("**a**", 10)).toEqual([{ from: 12, to: 13, className: "cm-mdx-jsx-strong" }]);
  });

  it.each([
    ["inline math after a space", "so $x^2$ grows", ["$x^2$"]],
    ["at the start and after a bracket", "$a$ and ($b$)", ["$a$", "$b$"]],
    ["display math across lines", "$$\na+b\n$$ done", ["$$\na+b\n$$"]],
    ["two prices in word-joined text", "costs:$5-or-$6 today", []],
    ["a single dollar never closes on the next line", "pay $5\nor $6", []],
    ["an escaped dollar opens nothing", "\\$x$ and $y$", ["$y$"]],
    ["display math closes at the first unescaped pair", "$$a\\$$ b\\\\$$ c", ["$$a\\$$ b\\\\$$"]],
    ["a closing dollar followed by another is passed over", "$a$$b$ c", ["$a$$b$"]],
    ["an unclosed opener", "$$ never", []],
  ])("%s", (_name, text, found) => {
    expect(mathRanges(text).map((range) => text.slice(range.from, range.to))).toEqual(found);
  });
});

describe("echo suppression", () => {
  it("the view's own texts coming back leave it alone, once each; any other text replaces it", () => {
    let memory = rememberReported(rememberReported(emptyEchoMemory, "a"), "ab");
    let decision = receiveContent(memory, "ab", "a");
    expect(decision.replace).toBe(false);
    memory = decision.memory;
    expect(memory.reported).toEqual(["ab"]);
    decision = receiveContent(memory, "ab", "ab");
    expect(decision).toEqual({ replace: false, memory: { reported: [] } });
    decision = receiveContent(decision.memory, "ab", "a");
    expect(decision).toEqual({ replace: true, memory: { reported: [] } });
  });

  it("a text from outside clears what was remembered", () => {
    const memory = rememberReported(emptyEchoMemory, "mine");
    expect(receiveContent(memory, "mine", "theirs")).toEqual({ replace: true, memory: { reported: [] } });
  });

  it("only the last 30 reported texts count as echoes", () => {
    let memory = emptyEchoMemory;
    for (let index = 0; index < 31; index++) memory = rememberReported(memory, `text ${index}`);
    expect(receiveContent(memory, "text 30", "text 0").replace).toBe(true);
    expect(receiveContent(memory, "text 30", "text 1").replace).toBe(false);
  });
});
