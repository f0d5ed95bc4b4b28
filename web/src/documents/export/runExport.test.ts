// @vitest-environment jsdom
import type { IncomingHttpHeaders } from "node:http";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { saveDesktopExport } from "@/desktop/commands";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { startLoopbackServer, type LoopbackServer } from "../../../tests/support/loopbackServer";
import { EXPORT_FORMATS, type ExportFormat } from "./exportFile";
import { exportDoc, type ExportSteps } from "./runExport";

const PDF_BYTES = Buffer.from(Array.from({ length: 256 }, (_, index) => index));

// A loopback stand-in for the service's export host.
let server: LoopbackServer;
let origin = "";
const seen: { url: string; headers: IncomingHttpHeaders }[] = [];

beforeAll(async () => {
  server = await startLoopbackServer((request, response) => {
    seen.push({ url: request.url ?? "", headers: request.headers });
    if (request.url === "/doc.pdf") response.writeHead(200, { "content-type": "application/pdf" }).end(PDF_BYTES);
    else if (request.url === "/doc.md") response.writeHead(200, { "content-type": "text/markdown; charset=utf-8" }).end("# Notes — ✓");
    else if (request.url === "/slow.pdf") setTimeout(() => response.writeHead(200).end(PDF_BYTES), 2_000);
    else response.writeHead(404).end("missing");
  });
  origin = server.origin;
});

afterAll(() => server.close());

let bridge: FakeBridge;
beforeEach(() => {
  seen.length = 0;
  bridge = installFakeBridge({ save_desktop_export: { value: "/home/me/saved" } });
});

const entry = (format: ExportFormat) => EXPORT_FORMATS.find((candidate) => candidate.format === format)!;
const steps = (url: string | null, extra: Partial<ExportSteps> = {}): ExportSteps => ({
  exportUrl: async () => url,
  save: (content, filename, encoding) => saveDesktopExport(content, filename, encoding),
  ...extra,
});
const doc = { id: "doc_1", slug: "my-notes", name: "My notes" };

describe("exportDoc", () => {
  it("sends a PDF's bytes as Base64 under the slug's file name", async () => {
    expect(await exportDoc(doc, entry("PDF"), steps(`${origin}/doc.pdf`))).toBe("saved");
    const [call] = bridge.callsOf("save_desktop_export");
    expect(call).toEqual({ content: PDF_BYTES.toString("base64"), encoding: "base64", filename: "my-notes.pdf" });
  });

  it("sends Markdown as UTF-8 text", async () => {
    expect(await exportDoc({ id: "doc_2", name: "Q3: plan/notes?" }, entry("MARKDOWN"), steps(`${origin}/doc.md`))).toBe("saved");
    expect(bridge.callsOf("save_desktop_export")).toEqual([{ content: "# Notes — ✓", encoding: "utf8", filename: "Q3_ plan_notes_.md" }]);
  });

  it("downloads with a plain GET that carries no credentials or referrer", async () => {
    await exportDoc(doc, entry("PDF"), steps(`${origin}/doc.pdf`));
    expect(seen).toHaveLength(1);
    expect(seen[0]!.headers).not.toHaveProperty("authorization");
    expect(seen[0]!.headers).not.toHaveProperty("dpop");
    expect(seen[0]!.headers).not.toHaveProperty("x-api-key");
    expect(seen[0]!.headers).not.toHaveProperty("referer");
    expect(seen[0]!.headers).not.toHaveProperty("cookie");
  });

  it("is cancelled, not failed, when the save dialog is dismissed", async () => {
    bridge.answer("save_desktop_export", { value: null });
    expect(await exportDoc(doc, entry("PDF"), steps(`${origin}/doc.pdf`))).toBe("cancelled");
  });

  it.each<[string, () => ExportSteps]>([
    ["no export address", () => steps(null)],
    ["an empty export address", () => steps("")],
    ["a query error", () => steps(null, { exportUrl: () => Promise.reject(new Error("Not allowed")) })],
    ["a 404 download", () => steps(`${origin}/gone.pdf`)],
    ["an unreachable host", () => steps("http://127.0.0.1:9/doc.pdf")],
    ["a download slower than the limit", () => steps(`${origin}/slow.pdf`, { timeoutMs: 100 })],
    ["a refusal of the native side", () => (bridge.answer("save_desktop_export", { error: "Invalid export filename" }), steps(`${origin}/doc.pdf`))],
  ])("fails on %s", async (_, make) => {
    expect(await exportDoc(doc, entry("PDF"), make())).toBe("failed");
  });

  it("asks for no download when the service gives no address", async () => {
    await exportDoc(doc, entry("PDF"), steps(null));
    expect(seen).toEqual([]);
    expect(bridge.callsOf("save_desktop_export")).toEqual([]);
  });
});
