// A document of about 300 blocks of every Markdown kind the reader shows, the same text on every run.

const kinds = [
  (n) => `## Section ${n}`,
  (n) => `Paragraph ${n} with **bold**, _emphasis_, \`inline code\`, a [link](https://example.com/${n}) and $a_${n}^2$.`,
  (n) => `- item ${n} one\n- item ${n} two\n  - nested ${n}\n- item ${n} three`,
  (n) => `1. first ${n}\n2. second ${n}\n3. third ${n}`,
  (n) => `- [ ] task ${n}\n- [x] done ${n}`,
  (n) => "```ts\nconst value" + n + " = [1, 2, 3].map((x) => x * " + n + ");\nconsole.log(value" + n + ");\n```",
  (n) => `| Name | Count ${n} |\n| --- | ---: |\n| apples | ${n} |\n| pears | ${n * 2} |`,
  (n) => `> A quote ${n} with ==highlighted== words.`,
  (n) => `$$\n\\frac{${n}}{x+1} = \\sum_{k=0}^{${n}} k\n$$`,
  (n) => `![Picture ${n}](https://example.com/p${n}.png)`,
  (n) => `### Detail ${n}\n\nText under a smaller heading, ~~struck~~ and plain.`,
  (n) => "---",
];

export function mixedDocument(blocks = 300) {
  return Array.from({ length: blocks }, (_, n) => kinds[n % kinds.length](n)).join("\n\n");
}
