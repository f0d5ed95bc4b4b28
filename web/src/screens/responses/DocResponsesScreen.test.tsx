import { fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { setPageParams } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { DocResponsesScreen } from "./DocResponsesScreen";

const interaction = (id: string, content: unknown) => ({ __typename: "Interaction", id, userId: "u2", componentId: "form", private: true, created: "2026-01-10T10:00:00Z", docId: "d1", content });
const answer = (viewerCanManage: boolean, nodes: unknown[]) => () => ({
  node: { __typename: "Doc", id: "d1", name: "Client Intake", viewerCanManage, interactions: { __typename: "InteractionConnection", nodes, pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false } } },
});
const submission = interaction("i1", { kind: "submit", values: { name: "Riley", cv: { id: "up1", private: true, originalName: "cv.pdf" }, photo: { id: "up2", private: false, name: "photo.png" } } });

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge({ open_desktop_url: { value: null } });
  setPageParams({ docId: "desktop-route" });
  window.history.replaceState({}, "", "/doc/desktop-route/responses/?docId=d1");
});

describe("the responses screen", () => {
  it("lets a manager download a private file through a signed address opened outside", async () => {
    const asked: unknown[] = [];
    renderShell(<DocResponsesScreen />, {
      signedIn: true,
      script: {
        DocResponses: answer(true, [submission, interaction("i2", { kind: "boardItem", title: "Card" })]),
        CreateMediaDownloadUrl: (variables) => (asked.push(variables), { createMediaDownloadUrl: { __typename: "SignedUrl", signedUrl: "https://files.test/up1?sig=1", key: "up1", extension: "pdf", name: "cv.pdf" } }),
      },
    });
    expect(await screen.findByText("Responses: Client Intake")).toBeTruthy();
    // Values read as the document's own record display shows them.
    expect(screen.getByTestId("SubmitInteractionDetail.name").textContent).toBe("NameRiley");
    expect(screen.queryAllByTestId(/^DocResponsesScreen\.Download:/).map((button) => button.textContent)).toEqual(["Download cv.pdf"]);
    fireEvent.click(screen.getByTestId("DocResponsesScreen.Download:up1"));
    await waitFor(() => expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://files.test/up1?sig=1" }]));
    expect(asked).toEqual([{ mediaId: "up1" }]);
  });

  it.each([
    ["a refused request", () => { throw new Error("Node not found"); }],
    ["an answer without an address", () => ({ createMediaDownloadUrl: null })],
  ])("shows an error for %s and opens nothing", async (_, reply) => {
    renderShell(<DocResponsesScreen />, { signedIn: true, script: { DocResponses: answer(true, [submission]), CreateMediaDownloadUrl: reply } });
    fireEvent.click(await screen.findByTestId("DocResponsesScreen.Download:up1"));
    expect(await screen.findByText("The file could not be downloaded.")).toBeTruthy();
    expect(bridge.callsOf("open_desktop_url")).toEqual([]);
  });

  it.each([
    ["a reader who does not manage the document", answer(false, []), "You cannot view these responses."],
    ["interactions without submissions", answer(true, [interaction("i2", { kind: "boardItem" })]), "No responses yet"],
    ["a failed query", () => { throw new Error("offline"); }, "Responses could not be loaded."],
  ])("shows the right text for %s", async (_, reply, text) => {
    renderShell(<DocResponsesScreen />, { signedIn: true, script: { DocResponses: reply } });
    expect(await screen.findByText(text)).toBeTruthy();
  });
});
