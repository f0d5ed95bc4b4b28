import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { componentInteractions, getSubmitInteractionValues, isSubmitInteraction } from "./interactionContent";
import { InteractionRecordTitle, SubmitInteractionDetail, type RecordSource } from "./InteractionRecord";
import { formatRecordValue, startCase } from "./recordValues";

describe("stored values", () => {
  it.each([
    [null, "-"],
    [undefined, "-"],
    ["", "-"],
    ["   ", "-"],
    [true, "Yes"],
    [false, "No"],
    [0, "0"],
    [[], "-"],
    [["a", true, null], "a, Yes, -"],
    ["  two\n  lines ", "two lines"],
    [{ name: "cv.pdf", originalName: "mine.pdf" }, "cv.pdf"],
    [{ name: " ", originalName: "mine.pdf" }, "mine.pdf"],
    [{ mode: "draw", paths: [] }, "Signature provided"],
    [{ text: "Ada" }, "Signature provided"],
    [{ a: 1 }, '{"a":1}'],
  ])("%j reads %j", (value, text) => {
    expect(formatRecordValue(value)).toBe(text);
  });

  it.each([
    ["firstName", "First Name"],
    ["first_name", "First Name"],
    ["email-address", "Email Address"],
    ["HTTPServer", "HTTP Server"],
    ["plan2Go", "Plan2 Go"],
    ["already Words", "Already Words"],
  ])("the field %j reads %j", (name, words) => {
    expect(startCase(name)).toBe(words);
  });
});

describe("records", () => {
  const submit = { kind: "submit", values: { firstName: "Ada", subscribed: true, topics: ["maths", "art"], note: null } };

  it("tell a submit record by its kind, from an object or its stored text", () => {
    expect([isSubmitInteraction(submit), isSubmitInteraction(JSON.stringify(submit)), isSubmitInteraction({ status: "CORRECT" })]).toEqual([true, true, false]);
    expect(getSubmitInteractionValues(JSON.stringify(submit))).toEqual(submit.values);
    expect(getSubmitInteractionValues({ kind: "submit", values: [1] })).toBeNull();
  });

  it("show a submit record's values one line each", () => {
    render(
      <NextTamaguiProvider>
        <SubmitInteractionDetail content={submit} />
      </NextTamaguiProvider>,
    );
    expect(["firstName", "subscribed", "topics", "note"].map((name) => screen.getByTestId(`SubmitInteractionDetail.${name}`).textContent)).toEqual([
      "First NameAda",
      "SubscribedYes",
      "Topicsmaths, art",
      "Note-",
    ]);
  });

  it.each([
    ["a submit record", submit, undefined, "First Name: AdaSubscribed: YesTopics: maths, artNote: -"],
    ["a right answer", { status: "CORRECT", answer: 1 }, "question", "Correct"],
    ["a wrong answer", { status: "WRONG", answer: [0] }, "question", "Wrong"],
    ["an answer without a verdict", { status: null, answer: {} }, "question", ""],
    ["a vote", { index: 2 }, "poll", "Voted for option 3"],
    ["a vote told by its content", { index: 0 }, undefined, "Voted for option 1"],
    ["a payment", { cardId: "c1" }, "payment", "Payment received"],
    ["a booking", { start: "2030-01-01" }, "booking", "Booking confirmed"],
    ["anything else", { kind: "taskListItem", checked: true }, undefined, '{"kind":"taskListItem","checked":true}'],
  ] as Array<[string, unknown, RecordSource | undefined, string]>)("title %s", (_case, content, source, text) => {
    const { container } = render(
      <NextTamaguiProvider>
        <InteractionRecordTitle content={content} source={source} />
      </NextTamaguiProvider>,
    );
    expect(container.textContent).toBe(text);
  });

  it("list a component's answers newest first, a local placeholder before all", () => {
    const nodes = [
      { id: "old", componentId: "q", created: "2030-01-01T00:00:00Z" },
      { id: "other", componentId: "p", created: "2030-01-03T00:00:00Z" },
      { id: "new", componentId: "q", created: "2030-01-02T00:00:00Z" },
      { id: "x-optimistic", componentId: "q", created: "2029-01-01T00:00:00Z" },
    ];
    expect(componentInteractions(nodes, "q").map((item) => item.id)).toEqual(["x-optimistic", "new", "old"]);
    expect(componentInteractions(nodes, null)).toEqual([]);
  });
});
