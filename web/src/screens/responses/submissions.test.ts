import { describe, expect, it } from "vitest";
import { asSubmission } from "./submissions";

describe("asSubmission", () => {
  it.each([
    ["not a submission", { kind: "boardItem", title: "x" }, null],
    ["no content", null, null],
    ["a submission without files", { kind: "submit", values: { name: "Riley" } }, []],
    ["a public upload", { kind: "submit", values: { photo: { id: "up1", private: false, originalName: "a.png" } } }, []],
    [
      "two private uploads, named by original name, name, then field",
      { kind: "submit", values: { cv: { id: "up1", private: true, originalName: "cv.pdf", name: "up1.pdf" }, files: [{ id: "up2", private: true, name: "up2.png" }, { id: "up3", private: true }] } },
      [
        { id: "up1", field: "cv", label: "cv.pdf" },
        { id: "up2", field: "files", label: "up2.png" },
        { id: "up3", field: "files", label: "files" },
      ],
    ],
    ["a private value without an id", { kind: "submit", values: { cv: { private: true, originalName: "cv.pdf" } } }, []],
  ])("%s", (_, content, uploads) => {
    const submission = asSubmission({ id: "i1", content });
    expect(submission === null ? null : submission.uploads).toEqual(uploads);
  });
});
