import { describe, expect, it } from "vitest";
import { answersPrompt, appendToAnswer, buildPromptText, isWorthKeeping, toPersistable, type ChatMessage } from "./chatModel";

const user = (id: string, prompt: string, extra: Partial<ChatMessage> = {}): ChatMessage => ({ id, prompt, ...extra });
const answer = (id: string, promptResponse: string, extra: Partial<ChatMessage> = {}): ChatMessage => ({ id, promptResponse, ...extra });
const error = (id: string): ChatMessage => ({ id, promptResponse: "Sorry", isError: true });

describe("persistable list", () => {
  it("drops every kind of failed exchange and keeps the good ones", () => {
    const list = [
      user("u1", "Good"),
      answer("a1", "Fine."),
      user("u2", "Failed with an empty answer"),
      answer("a2", ""),
      error("e2"),
      answer("a3", "  "),
      error("e3"),
      user("u4", "Failed before an answer"),
      error("e4"),
      user("u5", "Also good"),
      answer("a5", "", { mdxContent: "" }),
    ];
    expect(toPersistable(list).map((message) => message.id)).toEqual(["u1", "a1", "u5", "a5"]);
  });

  it("keeps only the known keys, reduced attachments and known components", () => {
    const attachment = { id: "m1", kind: "image", mimeType: "image/png", name: "a.png", size: 3, uri: "https://x/a.png", width: 2, height: 2, localUri: "blob:1" };
    const [kept] = toPersistable([{ id: "u1", prompt: "Hi", components: ["Timer", "Nope"], attachments: [attachment], extra: 1, thought: undefined }]);
    expect(kept).toEqual({ id: "u1", prompt: "Hi", components: ["Timer"], attachments: [{ id: "m1", kind: "image", mimeType: "image/png", name: "a.png", size: 3, uri: "https://x/a.png", width: 2, height: 2 }] });
    expect(toPersistable([{ id: "u2", prompt: "x", components: ["Nope"], attachments: [] }])[0]).toEqual({ id: "u2", prompt: "x", components: null, attachments: null });
  });

  it("is worth keeping only with an answer that has text or content", () => {
    expect(isWorthKeeping([user("u", "Hi"), answer("a", "")])).toBe(false);
    expect(isWorthKeeping([user("u", "Hi"), error("e")])).toBe(false);
    expect(isWorthKeeping([user("u", "Hi"), answer("a", "", { mdxContent: "" })])).toBe(true);
  });
});

describe("prompt text", () => {
  it("sends only the last ten good messages before the author's part", () => {
    const base = [user("u0", "zero"), ...Array.from({ length: 10 }, (_, i) => (i % 2 ? answer(`a${i}`, ` answer ${i} `) : user(`u${i}`, `ask ${i}`))), user("bad", "broken"), error("e")];
    const prompt = buildPromptText({ base, prompt: "Now this", editing: false, currentText: "" });
    const lines = prompt.split("\n\n");
    expect(lines).toHaveLength(11);
    expect(lines[0]).toBe("user: ask 0");
    expect(lines[1]).toBe("assistant: answer 1");
    expect(prompt).not.toMatch(/zero|broken|Sorry/);
    expect(lines.at(-1)).toBe("user: Now this");
  });

  it.each([
    ["the plain prompt without history", { base: [], editing: false, currentText: "" }, "Go"],
    ["the existing content wrapped", { base: [], editing: false, currentText: "# Page" }, "Go\n\n<existing_content>\n# Page\n</existing_content>"],
    ["the update note when editing after content", { base: [user("u", "Make it"), answer("a", "Done", { mdxContent: "x" })], editing: true, currentText: "# Page" }, "user: Make it\n\nassistant: Done\n\nuser: \n\nI want to update the content I created. Go"],
    ["no wrapper when editing without content", { base: [user("u", "Hi"), answer("a", "Hello")], editing: true, currentText: "# Page" }, "user: Hi\n\nassistant: Hello\n\nuser: Go"],
  ])("builds %s", (_name, input, expected) => {
    expect(buildPromptText({ ...input, prompt: "Go" })).toBe(expected);
  });

  it("lists follow-up questions with their answers", () => {
    expect(answersPrompt([{ text: "Who?" }, { text: "When?" }, { text: "Where?" }], ["Me", "Now", "Here"])).toBe("Who?\nMe\n\nWhen?\nNow\n\nWhere?\nHere");
  });
});

describe("appending to an answer", () => {
  const start: ChatMessage = { id: "a", promptResponse: "", previousMDXContent: "# Title\n\nOld line." };

  it("grows the texts and applies deltas to the previous content", () => {
    let message = appendToAnswer(start, { content: "Chang", thought: "Hmm" });
    message = appendToAnswer(message, { content: "ed." });
    message = appendToAnswer(message, { metadata: { status: "complete", summary: "Edited", deltas: [{ operation: "REPLACE", target: "Old line.", content: "New line." }], model: "m1" } });
    expect(message).toMatchObject({ promptResponse: "Changed.", thought: "Hmm", status: "complete", isPartial: false, mdxContent: "# Title\n\nNew line.", mdxSummary: "Edited", model: "m1" });
  });

  it("changes no content when every delta fails, and resets questions", () => {
    const message = appendToAnswer({ ...start, currentQuestionIndex: 1, questionAnswers: ["x"] }, { metadata: { deltas: [{ operation: "REPLACE", target: "Absent entirely from it", content: "x" }], questions: [{ text: "Why?" }] } });
    expect(message.mdxContent).toBeUndefined();
    expect([message.currentQuestionIndex, message.questionAnswers, message.mdxSummary]).toEqual([0, [], undefined]);
  });

  it("takes full content and the document name as its summary", () => {
    const message = appendToAnswer(start, { metadata: { mdxContent: "# New", docName: "New", isPartial: true } });
    expect(message).toMatchObject({ mdxContent: "# New", mdxSummary: "New", isPartial: true });
  });
});
