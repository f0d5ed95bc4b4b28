import { describe, expect, it } from "vitest";
import { descriptionParts } from "./descriptionLinks";

describe("descriptionParts", () => {
  it.each([
    ["plain text", "Teaches maths.", [{ text: "Teaches maths." }]],
    ["an address in a sentence", "See https://example.com/a?b=1.", [{ text: "See " }, { url: "https://example.com/a?b=1" }, { text: "." }]],
    ["http in capitals", "HTTP://EXAMPLE.COM", [{ url: "HTTP://EXAMPLE.COM" }]],
    ["two addresses", "http://a.test and (https://b.test)", [{ url: "http://a.test" }, { text: " and (" }, { url: "https://b.test" }, { text: ")" }]],
    ["other schemes stay text", "javascript:alert(1) file:///etc/passwd mailto:a@b.test velkora://x", [{ text: "javascript:alert(1) file:///etc/passwd mailto:a@b.test velkora://x" }]],
    ["an address that starts inside a word", "xhttps://a.test", [{ text: "x" }, { url: "https://a.test" }]],
  ])("%s", (_, description, parts) => {
    expect(descriptionParts(description)).toEqual(parts);
  });
});
