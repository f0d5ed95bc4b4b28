import { fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { startLoopbackServer, type LoopbackServer } from "../../../tests/support/loopbackServer";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { ExportMenu } from "./ExportMenu";

// The service's rendered exports, on loopback; the PDF is held until the test lets it go.
let server: LoopbackServer;
let origin = "";
let releasePdf: (() => void) | null = null;
beforeAll(async () => {
  server = await startLoopbackServer((request, response) => {
    if (request.url === "/doc.pdf") {
      releasePdf = () => response.writeHead(200, { "content-type": "application/pdf" }).end(Buffer.from("%PDF-1.4"));
    } else {
      response.writeHead(200, { "content-type": "text/markdown" }).end("# Tides");
    }
  });
  origin = server.origin;
});
afterAll(() => server.close());

let bridge: FakeBridge;
beforeEach(() => {
  releasePdf = null;
  bridge = installFakeBridge({ save_desktop_export: { value: "/home/me/tides.md" }, open_desktop_url: { value: null } });
});

const doc = { id: "d1", slug: "tides", name: "Tides" };
const share = { title: "Tides", description: "About tides", url: "https://velkora.com/wren/tides" };
const exportScript = (variables: Record<string, unknown>) => ({
  node: { __typename: "Doc", id: "d1", exportUrl: `${origin}/doc.${variables.format === "PDF" ? "pdf" : "md"}` },
});

async function openMenu() {
  fireEvent.click(screen.getByTestId("ExportMenu.Trigger"));
  return screen.findByTestId("ExportMenu.Markdown");
}

const disabled = (testID: string) => screen.getByTestId(testID).getAttribute("aria-disabled") === "true" || screen.getByTestId(testID).hasAttribute("data-disabled");

describe("ExportMenu", () => {
  it("says \"Saved\" once the file is written", async () => {
    renderShell(<ExportMenu doc={doc} share={share} />, { script: { DocExport: exportScript } });
    fireEvent.click(await openMenu());
    expect(await screen.findByText("Saved", undefined, { timeout: 10_000 })).toBeTruthy();
    expect(bridge.callsOf("save_desktop_export")).toEqual([{ content: "# Tides", encoding: "utf8", filename: "tides.md" }]);
  });

  it("disables the export items while one runs, keeps \"Share link\" usable, and frees them after a cancel", async () => {
    bridge.answer("save_desktop_export", { value: null });
    renderShell(<ExportMenu doc={doc} share={share} />, { script: { DocExport: exportScript } });
    await openMenu();
    fireEvent.click(screen.getByTestId("ExportMenu.PDF"));
    await openMenu();
    await waitFor(() => expect(["ExportMenu.Markdown", "ExportMenu.HTML", "ExportMenu.PDF"].map(disabled)).toEqual([true, true, true]));
    expect(disabled("ExportMenu.ShareLink")).toBe(false);
    await waitFor(() => expect(releasePdf).not.toBeNull(), { timeout: 10_000 });
    releasePdf!();
    await waitFor(() => expect(bridge.callsOf("save_desktop_export")).toHaveLength(1), { timeout: 10_000 });
    await waitFor(() => expect(disabled("ExportMenu.PDF")).toBe(false));
    expect(screen.queryByText("Saved")).toBeNull();
    expect(screen.queryByText("Export failed")).toBeNull();
  });

  it("says \"Export failed\" when the service gives no address", async () => {
    renderShell(<ExportMenu doc={doc} share={share} />, { script: { DocExport: () => ({ node: { __typename: "Doc", id: "d1", exportUrl: null } }) } });
    fireEvent.click(await openMenu());
    expect(await screen.findByText("Export failed", undefined, { timeout: 10_000 })).toBeTruthy();
    expect(bridge.callsOf("save_desktop_export")).toEqual([]);
  });

  it("leads to the share items and back", async () => {
    renderShell(<ExportMenu doc={doc} share={share} />);
    await openMenu();
    fireEvent.click(screen.getByTestId("ExportMenu.ShareLink"));
    expect(await screen.findByTestId("ShareMenu.CopyLink")).toBeTruthy();
    expect(screen.queryByTestId("ExportMenu.PDF")).toBeNull();
    fireEvent.click(screen.getByTestId("ExportMenu.Back"));
    expect(await screen.findByTestId("ExportMenu.PDF")).toBeTruthy();
  });

  it("has no \"Share link\" without a share record", async () => {
    renderShell(<ExportMenu doc={doc} />);
    await openMenu();
    expect(screen.queryByTestId("ExportMenu.ShareLink")).toBeNull();
  });
});
