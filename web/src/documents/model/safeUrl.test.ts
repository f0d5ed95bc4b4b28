import { describe, expect, it } from "vitest";
import { guardDocumentUrl, type DocumentUrlUse } from "./safeUrl";

describe("document address guard", () => {
  it.each<[unknown, DocumentUrlUse, string | null]>([
    ["https://example.com/a?b#c", "link", "https://example.com/a?b#c"],
    ["mailto:ada@example.com", "link", "mailto:ada@example.com"],
    ["#section", "link", "#section"],
    ["/library", "link", "/library"],
    ["//cdn.example/x", "link", "https://cdn.example/x"],
    ["javascript:alert(1)", "link", null],
    ["  JAVASCRIPT:alert(1)", "link", null],
    ["java\nscript:alert(1)", "link", null],
    ["\u0001javascript:alert(1)", "link", null],
    ["vbscript:x", "link", null],
    ["data:text/html,<script>", "link", null],
    ["file:///etc/passwd", "link", null],
    ["data:image/png;base64,AAAA", "media", "data:image/png;base64,AAAA"],
    ["data:audio/mpeg;base64,AAAA", "media", "data:audio/mpeg;base64,AAAA"],
    ["data:text/html;base64,AAAA", "media", null],
    ["blob:app://localhost/1", "media", "blob:app://localhost/1"],
    ["javascript:alert(1)", "media", null],
    ["https://player.example/embed", "frame", "https://player.example/embed"],
    ["/doc/desktop-route", "frame", null],
    ["data:text/html,x", "frame", null],
    ["https://example.com/sales.json", "data", "https://example.com/sales.json"],
    ["http://127.0.0.1:8080/rows.csv", "data", "http://127.0.0.1:8080/rows.csv"],
    ["/graphql", "data", null],
    ["app://localhost/index.html", "data", null],
    ["file:///etc/passwd", "data", null],
    ["data:application/json,[1]", "data", null],
    ["javascript:fetch(1)", "data", null],
    ["", "link", null],
    [42, "link", null],
  ])("%j as a %s address is %j", (value, use, expected) => {
    expect(guardDocumentUrl(value, use)).toBe(expected);
  });
});
