import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";
import { setPageParams } from "../../../tests/support/pageRouter";
import { DocDetailScreen } from "./DocDetailScreen";
import { docDetailAnswer, docNode, type FixtureOptions } from "./readerFixture";
import { SAVE_FAILED } from "./useSaveToggle";

function openReader(address: string, options: FixtureOptions = {}, script: Record<string, (variables: Record<string, unknown>) => Record<string, unknown>> = {}) {
  window.history.replaceState(null, "", address);
  setPageParams(address.includes("/desktop-route/desktop-route") ? { docId: "desktop-route", pagePath: ["desktop-route"] } : { docId: "desktop-route" });
  return renderShell(<DocDetailScreen />, { signedIn: true, script: { DocDetail: docDetailAnswer(options), ...script } });
}

const search = () => new URLSearchParams(window.location.search);

// Each test mounts the whole screen in the UI kit, which takes a few seconds on a busy machine.
describe("DocDetailScreen", { timeout: 20_000 }, () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(() => restoreWindow());

  it.each([
    ["an unknown document", "/doc/desktop-route/?docId=missing", { DocDetail: () => ({ node: null }) }, "DocDetailScreen.DocNotFound", ["Document not found", "This document does not exist or you do not have access to it.", "Go to the home page"], "/library"],
    ["an unknown page", "/doc/desktop-route/desktop-route/?docId=doc-1&pagePath=nowhere", {}, "DocDetailScreen.PageNotFound", ["Page not found", "This page does not exist in the current document.", "Back to overview"], "/doc/desktop-route?docId=doc-1"],
  ])("says so for %s", async (_name, address, script, testID, texts, actionHref) => {
    openReader(address, {}, script);
    const view = await screen.findByTestId(testID);
    for (const text of texts) expect(view.textContent).toContain(text);
    expect(within(view).getByTestId(`${testID}.Action`).getAttribute("href")).toBe(actionHref);
  });

  it("shows a sub-page with its breadcrumb and pager, and moves on in place without a new history entry", async () => {
    openReader("/doc/desktop-route/desktop-route/?docId=doc-1&pagePath=rule/example");
    await screen.findByText("Example text.");
    expect(screen.getByTestId("DocDetailScreen.Breadcrumb").textContent).toBe("Tide guide>Rule of twelfths");
    expect(screen.getByTestId("DocDetailScreen.PageTitle").textContent).toBe("Worked example");
    expect(screen.getByTestId("DocDetailScreen.PagePager.Previous").getAttribute("aria-label")).toBe("Previous: Rule of twelfths");
    const next = screen.getByTestId("DocDetailScreen.PagePager.Next");
    expect(next.getAttribute("aria-label")).toBe("Next: Safety");
    const entries = window.history.length;
    await act(async () => fireEvent.click(next));
    await screen.findByText("Safety text.");
    expect([search().get("pagePath"), window.location.pathname, window.history.length]).toEqual(["safety", "/doc/desktop-route/desktop-route/", entries]);
    expect(screen.queryByTestId("DocDetailScreen.PagePager.Next")).toBeNull();
  });

  it("names the root page after the document in the pager, and shows no page structure for a single page", async () => {
    const { unmount } = openReader("/doc/desktop-route/?docId=doc-1");
    expect((await screen.findByTestId("DocDetailScreen.PagePager.Next")).getAttribute("aria-label")).toBe("Next: Rule of twelfths");
    expect(screen.queryByTestId("DocDetailScreen.PagePager.Previous")).toBeNull();
    expect(screen.getByTestId("DocDetailScreen.Title").textContent).toBe("Tide Tables");
    unmount();
    openReader("/doc/desktop-route/?docId=doc-1", { pages: false });
    await screen.findByTestId("DocDetailScreen.Title");
    expect(screen.queryByTestId("DocDetailScreen.PagePager")).toBeNull();
    expect(screen.queryByTestId("DocDetailScreen.Outline")).toBeNull();
  });

  it.each([
    ["without a page path it moves to the remembered page once", "/doc/desktop-route/?docId=doc-1", "safety"],
    ["with an explicit page path it never jumps", "/doc/desktop-route/desktop-route/?docId=doc-1&pagePath=rule", "rule"],
  ])("remembered page: %s", async (_name, address, shownPath) => {
    openReader(address, { remembered: ["safety"] });
    await waitFor(() => expect(search().get("pagePath")).toBe(shownPath));
    await screen.findByText(shownPath === "safety" ? "Safety text." : "Rule text.");
    // Going back to the overview stays there: the restore has been used.
    fireEvent.click(screen.getByTestId("DocDetailScreen.Outline.Root"));
    await screen.findByText("Root page text.");
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(search().get("pagePath")).toBeNull();
  });

  it("offers a page picker instead of the outline in a narrow window, with the actions above the content", async () => {
    setWindowWidth(900);
    openReader("/doc/desktop-route/desktop-route/?docId=doc-1&pagePath=safety");
    const trigger = await screen.findByTestId("DocDetailScreen.PagePicker.Trigger");
    expect(trigger.textContent).toBe("Pages");
    expect(screen.queryByTestId("DocDetailScreen.SidePanel")).toBeNull();
    const header = screen.getByTestId("DocDetailScreen.PageHeader").parentElement!;
    expect(within(header).getByTestId("DocDetailActionsPanel")).toBeTruthy();
  });

  it("saves at once and takes it back with a toast when the service refuses", async () => {
    const { calls } = openReader("/doc/desktop-route/?docId=doc-1", {}, {
      CreateSave: () => {
        throw new Error("offline");
      },
    });
    const save = await screen.findByTestId("DocDetailScreen.SaveCount");
    expect(save.getAttribute("aria-label")).toBe("Save document");
    fireEvent.click(save);
    // A second press while the first runs is ignored.
    fireEvent.click(save);
    await waitFor(() => expect(screen.getByTestId("DocDetailScreen.SaveCount").getAttribute("aria-label")).toBe("Remove from Saved"));
    expect(await screen.findByText(SAVE_FAILED)).toBeTruthy();
    await waitFor(() => expect(screen.getByTestId("DocDetailScreen.SaveCount").getAttribute("aria-label")).toBe("Save document"));
    expect(calls.CreateSave).toBe(1);
  });

  it("unsaves every save of the viewer", async () => {
    const deleted: unknown[] = [];
    openReader("/doc/desktop-route/?docId=doc-1", { saved: true }, {
      DeleteSave: (variables) => {
        deleted.push(variables.input);
        return { deleteSave: [{ ...docNode({ saved: true }).viewerSaves.nodes[0], deleted: "2026-05-02T00:00:00.000Z", doc: docNode() }] };
      },
    });
    const save = await screen.findByTestId("DocDetailScreen.SaveCount");
    expect(save.getAttribute("aria-label")).toBe("Remove from Saved");
    fireEvent.click(save);
    await waitFor(() => expect(screen.getByTestId("DocDetailScreen.SaveCount").getAttribute("aria-label")).toBe("Save document"));
    expect(deleted).toEqual([[{ id: "save-1" }]]);
  });
});
