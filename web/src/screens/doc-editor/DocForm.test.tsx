import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";
import { confirmLeaving } from "@/routing/leaveGuard";
import { DocForm } from "./DocForm";
import { TITLE_PAUSE_MS } from "./DocTitleField";
import { CONTENT_HOLD_MS } from "./useHeldText";
import type { DocSaveInput, EditorDoc } from "./docFormModel";
import type { SaveIntent } from "./useDocSaving";

type Submit = (input: DocSaveInput, options: { intent: SaveIntent }) => Promise<{ savedPages?: never[] } | null>;

const field = (testID: string) => screen.getAllByTestId(testID).find((element) => element.matches("input, textarea")) as HTMLInputElement;
const content = () => field("DocForm.Content");
const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
// A change, then the moment in which the title or the form holds it; the autosave pause is counted from there.
const type = async (element: HTMLElement, value: string) => {
  await act(() => fireEvent.change(element, { target: { value } }));
  await wait(Math.max(CONTENT_HOLD_MS, TITLE_PAUSE_MS) + 50);
};
const status = () => screen.queryByTestId("NavBar.SaveStatus")?.textContent ?? null;

function open(doc: EditorDoc, submit: Submit) {
  const onSubmit = vi.fn(submit);
  const view = renderShell(<DocForm doc={doc} onSubmit={onSubmit} />);
  return { onSubmit, ...view };
}

describe("DocForm saving", { timeout: 30_000 }, () => {
  beforeEach(() => {
    vi.useFakeTimers();
    setWindowWidth(1280);
  });
  afterEach(() => {
    vi.useRealTimers();
    restoreWindow();
    window.sessionStorage.clear();
  });

  it("never saves an empty new document; one character saves it once, three seconds after the pause", async () => {
    const { onSubmit } = open({}, async () => ({ savedPages: [] }));
    await wait(5000);
    expect(onSubmit).not.toHaveBeenCalled();
    await type(content(), "H");
    await wait(2700);
    expect(onSubmit).not.toHaveBeenCalled();
    await wait(400);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ content: "H", status: "DRAFT", accessScope: "RESTRICTED" });
    expect(onSubmit.mock.calls[0]![1]).toEqual({ intent: "autosave" });
    await wait(5000);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    await type(content(), "Hi");
    await wait(3300);
    expect(onSubmit).toHaveBeenCalledTimes(2);
    expect(onSubmit.mock.calls[1]![0].content).toBe("Hi");
  });

  it("shows a failed save and tries again with the next change", async () => {
    let fail = true;
    const { onSubmit } = open({}, async () => {
      if (fail) throw new Error("down");
      return { savedPages: [] };
    });
    await type(content(), "One");
    await wait(3300);
    expect(status()).toBe("Save failed");
    await wait(1000);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    fail = false;
    await type(content(), "One more");
    await wait(3300);
    expect(onSubmit.mock.calls.at(-1)![0].content).toBe("One more");
    expect(screen.getByTestId("NavBar.SaveStatus.SavedIcon")).toBeTruthy();
  });

  it("tries a failed save again after growing waits while the author does nothing, until the service answers", async () => {
    let fail = true;
    const { onSubmit } = open({}, async () => {
      if (fail) throw new Error("down");
      return { savedPages: [] };
    });
    await type(content(), "Kept");
    await wait(3100);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    await wait(1900);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    await wait(200);
    expect([onSubmit.mock.calls.length, status()]).toEqual([2, "Save failed"]);
    await wait(4700);
    expect(onSubmit).toHaveBeenCalledTimes(2);
    fail = false;
    await wait(400);
    expect(onSubmit).toHaveBeenCalledTimes(3);
    expect(onSubmit.mock.calls[2]![0].content).toBe("Kept");
    expect(screen.getByTestId("NavBar.SaveStatus.SavedIcon")).toBeTruthy();
    await wait(60_000);
    expect(onSubmit).toHaveBeenCalledTimes(3);
  });

  it("waits with autosaving while a new page has no name", async () => {
    const { onSubmit } = open({}, async () => ({ savedPages: [] }));
    await type(content(), "Overview");
    await act(() => fireEvent.click(screen.getByTestId("DocForm.Pages.Add")));
    await wait(5000);
    expect(onSubmit).not.toHaveBeenCalled();
    await type(field("DocForm.Input.Name"), "Tides");
    await wait(3300);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(onSubmit.mock.calls[0]![0].pages).toEqual([{ name: "Tides", slug: "tides", content: "", children: [] }]);
  });

  it("a title and a text typed just before leaving are both saved, though neither has reached the form yet", async () => {
    const { onSubmit } = open({ id: "d1", name: "Tides", content: "Old", viewerCanEdit: true, viewerCanManage: true }, async () => ({ savedPages: [] }));
    await act(() => fireEvent.change(field("DocForm.Input.Name"), { target: { value: "Tides and ferries" } }));
    await act(() => fireEvent.change(content(), { target: { value: "Old and new" } }));
    let left: boolean | null = null;
    void confirmLeaving("/library").then((answer) => (left = answer));
    await wait(0);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ name: "Tides and ferries", content: "Old and new" });
    expect(left).toBe(true);
  });

  it("leaving within the pause writes the held edit and finishes its save before the route changes", async () => {
    let finish: (value: { savedPages: never[] }) => void = () => undefined;
    const { onSubmit } = open({ id: "d1", name: "Tides", content: "Old", viewerCanEdit: true, viewerCanManage: true }, () => new Promise((resolve) => (finish = resolve)));
    await act(() => fireEvent.change(content(), { target: { value: "Old and new" } }));
    let left: boolean | null = null;
    void confirmLeaving("/library").then((answer) => (left = answer));
    await wait(0);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(onSubmit.mock.calls[0]![0].content).toBe("Old and new");
    expect(left).toBeNull();
    await act(async () => finish({ savedPages: [] }));
    await wait(0);
    expect(left).toBe(true);
  });

  describe("a reload within the pause asks first and keeps the edit for the document's next editor", () => {
    const doc: EditorDoc = { id: "d1", name: "Tides", content: "Old", modified: "2026-03-01T10:00:00.000Z", viewerCanEdit: true };
    it.each([
      { service: doc, starts: "Old and new", saves: ["Old and new"] },
      { service: { ...doc, content: "Theirs", modified: "2026-03-01T10:05:00.000Z" }, starts: "Theirs", saves: [] },
    ])("the next editor of $service.content (changed $service.modified) starts from $starts", async ({ service, starts, saves }) => {
      // The page goes before the save it started could finish.
      const leaving = open(doc, () => new Promise(() => undefined));
      await act(() => fireEvent.change(content(), { target: { value: "Old and new" } }));
      const unload = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(unload);
      expect(unload.defaultPrevented).toBe(true);
      leaving.unmount();

      const next = open(service, async () => ({ savedPages: [] }));
      expect(content().value).toBe(starts);
      await wait(3300);
      expect(next.onSubmit.mock.calls.map(([input]) => input.content)).toEqual(saves);
      next.unmount();
      // Taken in once: a further editor starts from the service's copy.
      open(service, async () => ({ savedPages: [] }));
      expect(content().value).toBe(service.content);
    });
  });

  it.each(["View", "Source"])("%s chosen while an autosave runs is taken once the save ends, not lost", async (choice) => {
    let finish: (value: { savedPages: never[] }) => void = () => undefined;
    const onSubmit = vi.fn<Submit>(() => new Promise((resolve) => (finish = resolve)));
    const onView = vi.fn();
    renderShell(<DocForm doc={{ id: "d1", name: "Tides", content: "Old", viewerCanEdit: true }} onSubmit={onSubmit} onView={onView} persistedDocId="d1" />);
    const item = () => screen.getByTestId(`DocModeToggle.${choice}`);
    await type(content(), "Old and new");
    await wait(3100);
    expect(onSubmit).toHaveBeenCalledTimes(1);
    await act(() => fireEvent.click(item()));
    await wait(0);
    expect([onView.mock.calls.length, item().getAttribute("aria-pressed")]).toEqual([0, "false"]);
    await act(async () => finish({ savedPages: [] }));
    await wait(0);
    if (choice === "View") expect(onView).toHaveBeenCalledTimes(1);
    else expect(item().getAttribute("aria-pressed")).toBe("true");
    // The text was saved already: nothing is sent again.
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });

  it("keeps the author's unsaved text when the document changes under the screen", async () => {
    const doc: EditorDoc = { id: "d1", name: "Tides", content: "Old", viewerCanEdit: true };
    const onSubmit = vi.fn<Submit>(async () => ({ savedPages: [] }));
    const view = renderShell(<DocForm doc={doc} onSubmit={onSubmit} />);
    await type(content(), "Mine");
    await wait(300);
    view.rerender(<DocForm doc={{ ...doc, content: "Theirs" }} onSubmit={onSubmit} />);
    await wait(0);
    expect(content().value).toBe("Mine");
    await wait(3300);
    expect(onSubmit.mock.calls.at(-1)![0]).toMatchObject({ content: "Mine" });
  });
});
