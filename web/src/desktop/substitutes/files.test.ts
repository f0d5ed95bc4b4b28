import { describe, expect, it } from "vitest";
import * as files from "./files";

describe("file substitutes", () => {
  it("joins file URIs and moves them", async () => {
    const file = new files.File(files.Paths.cache, "/exports/", "doc.pdf");
    expect(file.uri).toBe("/tmp/exports/doc.pdf");
    file.move(new files.Directory("/tmp", "moved.pdf"));
    expect(file.uri).toBe("/tmp/moved.pdf");
    const downloaded = await files.File.downloadFileAsync("https://velkora.com/a.png", new files.File("/tmp/a.png"));
    expect(downloaded.uri).toBe("/tmp/a.png");
  });
});
