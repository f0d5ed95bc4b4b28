import type { Nodes } from "mdast";
import { fromMarkdown } from "mdast-util-from-markdown";
import { gfmStrikethroughFromMarkdown } from "mdast-util-gfm-strikethrough";
import { gfmStrikethrough } from "micromark-extension-gfm-strikethrough";
import { codes } from "micromark-util-symbol";
import { describe, expect, it } from "vitest";
import { highlightFromMarkdown, pairedMarkerSyntax } from "./pairedMarkers";

/** Texts and spans of a tree, so two parsers can be compared by what they found. */
function spans(node: Nodes): unknown {
  if (node.type === "text") return node.value;
  if (node.type === "delete" || node.type === "mark") return { span: (node.children as Nodes[]).map(spans) };
  if ("children" in node) return (node.children as Nodes[]).map(spans);
  return node.type;
}

// The pairing follows GFM strikethrough with two tildes, so on the tilde both must find the same spans.
const reference = (text: string) =>
  spans(fromMarkdown(text, { extensions: [gfmStrikethrough({ singleTilde: false })], mdastExtensions: [gfmStrikethroughFromMarkdown()] }));
const ours = (text: string) =>
  spans(
    fromMarkdown(text, {
      extensions: [pairedMarkerSyntax({ name: "highlight", marker: codes.tilde, acrossLines: true })],
      mdastExtensions: [highlightFromMarkdown()],
    }),
  );

describe("doubled-marker spans", () => {
  it.each([
    "~~a~~",
    "~a~",
    "~~~a~~~",
    "~~a~~~~b~~",
    "x~~a~~y",
    "~~ a~~",
    "~~a ~~",
    "~~*a*~~ and **~~b~~**",
    "~~a\nb~~",
    "\\~~a~~",
    "~~a~~ ~~b",
    "~~outer ~~inner~~ tail~~",
    "[~~link~~](u) `~~code~~`",
    "a~~.b~~.",
  ])("finds in %j what GFM strikethrough finds", (text) => {
    expect(ours(text)).toEqual(reference(text));
  });
});
