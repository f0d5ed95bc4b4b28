import { describe, expect, it } from "vitest";
import { closeReview, type ProposalReview } from "./proposalReview";

const review: ProposalReview = { pageId: "p", baseline: "Before.", final: "After.", name: "Tide guide" };

describe("closing a proposal's review", () => {
  it.each<[string, string, boolean, ReturnType<typeof closeReview>]>([
    ["Apply on the text it was made for", "Before.", true, { text: "After.", name: "Tide guide" }],
    ["Apply when the text already is the proposal", "After.", true, { text: null, name: "Tide guide" }],
    ["Apply after the text changed under the review", "Changed elsewhere.", true, { problem: "changed" }],
    ["Discard leaves the text as it is", "Before.", false, { text: null, name: null }],
    ["Discard after the text changed keeps the newer text", "Changed elsewhere.", false, { text: null, name: null }],
  ])("%s", (_name, latest, apply, expected) => {
    expect(closeReview(review, latest, apply)).toEqual(expected);
  });
});
