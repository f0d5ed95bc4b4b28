import { afterEach, describe, expect, it, vi } from "vitest";
import * as printing from "./printing";

afterEach(() => vi.unstubAllGlobals());

describe("printing substitute", () => {
  it("prints to a blob URL of the HTML, or an empty URI without object URLs", async () => {
    const createObjectURL = vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:app://localhost/1");
    expect(await printing.printToFileAsync({ html: "<p>x</p>" })).toEqual({ uri: "blob:app://localhost/1" });
    const printed = createObjectURL.mock.calls[0][0] as Blob;
    expect(printed.type).toBe("text/html");
    expect(await printed.text()).toBe("<p>x</p>");
    createObjectURL.mockRestore();
    vi.stubGlobal("URL", Object.assign(class extends URL {}, { createObjectURL: undefined }));
    expect(await printing.printToFileAsync({ html: "<p>x</p>" })).toEqual({ uri: "" });
  });
});
