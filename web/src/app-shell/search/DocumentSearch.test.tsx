import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { DocumentSearch } from "./DocumentSearch";
import { SEARCH_INPUT_ID } from "./searchContext";
import DocumentSearchShortcut from "./DocumentSearchShortcut";

const card = (id: string, name: string, summary: string | null = null) => ({
  __typename: "Doc",
  id,
  userId: "u1",
  projectId: null,
  deviceId: "dev",
  viewerCanEdit: true,
  viewerCanManage: true,
  name,
  summary,
  tags: [],
  slug: null,
  accessScope: "PRIVATE",
  template: false,
  modified: "2024-01-01T00:00:00Z",
  avatar: null,
  cover: null,
  preview: null,
  user: { __typename: "User", id: "u1", name: "Ada", username: "ada", avatar: null },
});

const deviceDocs = (docs: ReturnType<typeof card>[]) => ({
  device: {
    __typename: "Device",
    id: "dev",
    docs: { __typename: "DocConnection", nodes: docs, pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false } },
  },
});

let searches: Record<string, unknown>[];
const library = [card("d1", "Tax plan", "Yearly taxes"), card("d2", "Garden")];

function renderSearch() {
  searches = [];
  return renderShell(
    <DocumentSearch>
      <DocumentSearchShortcut />
    </DocumentSearch>,
    {
      script: {
        DeviceDocsList: (variables) => {
          searches.push(variables);
          const search = String(variables.search ?? "").toLowerCase();
          return deviceDocs(search ? library.filter((doc) => doc.name.toLowerCase().includes(search)) : library);
        },
      },
    },
  );
}

const input = () => document.getElementById(SEARCH_INPUT_ID) as HTMLInputElement;
const rowKeys = () => Array.from(document.querySelectorAll('[role="option"]'), (row) => row.id.replace("DocumentSearch.Item:", ""));
const activeKey = () => document.querySelector('[role="option"][aria-selected="true"]')?.id.replace("DocumentSearch.Item:", "");

async function openSearch() {
  const trigger = screen.getByTestId("DocumentSearch.Trigger");
  trigger.focus();
  fireEvent.click(trigger);
  await waitFor(() => expect(rowKeys()).toEqual(["d1", "d2", "new-doc", "docs", "saved"]));
  await waitFor(() => expect(document.activeElement).toBe(input()));
}

beforeEach(() => {
  window.history.replaceState(null, "", "/library/");
  installFakeBridge();
});

describe("document search", () => {
  it("lists the device's recent documents and the signed-out shortcuts, with number badges", async () => {
    renderSearch();
    await openSearch();
    expect(searches).toEqual([{ offset: 0, limit: 9 }]);
    expect(screen.getByText("Recent docs")).toBeTruthy();
    expect(screen.getByText("Shortcuts")).toBeTruthy();
    expect(screen.getByTestId("DocumentSearch.Shortcut:1").textContent).toBe("Ctrl 1");
    expect(screen.getByTestId("DocumentSearch.Shortcut:2").textContent).toBe("Ctrl 2");
    expect(screen.queryByTestId("DocumentSearch.Shortcut:3")).toBeNull();
    expect(input().getAttribute("aria-activedescendant")).toBe("DocumentSearch.Item:d1");
  });

  it("moves through the rows with the arrows, wrapping around, and opens the chosen one", async () => {
    renderSearch();
    await openSearch();
    fireEvent.keyDown(input(), { key: "ArrowUp" });
    expect(activeKey()).toBe("saved");
    fireEvent.keyDown(input(), { key: "ArrowDown" });
    fireEvent.keyDown(input(), { key: "ArrowDown" });
    expect(activeKey()).toBe("d2");
    fireEvent.keyDown(input(), { key: "Enter" });
    await waitFor(() => expect(pageRouter.push).toHaveBeenCalledWith("/doc/desktop-route?docId=d2"));
    await waitFor(() => expect(document.getElementById(SEARCH_INPUT_ID)).toBeNull());
  });

  it("searches 250 ms after typing stops, and at once on submit; Enter chooses nothing while the search is pending", async () => {
    renderSearch();
    await openSearch();
    fireEvent.change(input(), { target: { value: "tax" } });
    fireEvent.keyDown(input(), { key: "Enter" });
    expect(pageRouter.push).not.toHaveBeenCalled();
    expect(screen.getByText("Searching documents…")).toBeTruthy();
    await waitFor(() => expect(searches.at(-1)).toEqual({ offset: 0, limit: 20, search: "tax" }));
    await waitFor(() => expect(rowKeys()).toEqual(["d1"]));
    expect(screen.getByText("Documents")).toBeTruthy();
    const marked = Array.from(document.querySelectorAll('[id="DocumentSearch.Item:d1"] span[style*="yellow5"]'), (span) => span.textContent);
    expect(marked).toEqual(["Tax", "tax"]);

    // Submitting takes the text at once, well before the pause would.
    fireEvent.change(input(), { target: { value: "garden" } });
    fireEvent.keyDown(input(), { key: "Enter" });
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(searches.at(-1)).toEqual({ offset: 0, limit: 20, search: "garden" });
    await waitFor(() => expect(rowKeys()).toEqual(["d2"]));
  });

  it("says so when nothing is found", async () => {
    renderSearch();
    await openSearch();
    fireEvent.change(input(), { target: { value: "zebra" } });
    await waitFor(() => expect(screen.getByText("No documents found")).toBeTruthy());
    expect(screen.getByText("Try a different title or summary.")).toBeTruthy();
  });

  it("opens the document of a number with Ctrl and the digit, and ignores a number without a document", async () => {
    renderSearch();
    await openSearch();
    fireEvent.keyDown(window, { key: "3", ctrlKey: true });
    await act(async () => {});
    expect(pageRouter.push).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: "1", ctrlKey: true });
    await waitFor(() => expect(pageRouter.push).toHaveBeenCalledWith("/doc/desktop-route?docId=d1"));
  });

  it("closes with Escape and gives the focus back to the search entry", async () => {
    renderSearch();
    await openSearch();
    fireEvent.keyDown(input(), { key: "Escape" });
    await waitFor(() => expect(document.getElementById(SEARCH_INPUT_ID)).toBeNull());
    await waitFor(() => expect(document.activeElement).toBe(screen.getByTestId("DocumentSearch.Trigger")));
  });

  it("opens with Ctrl+K from the entry's page, in the public scope on explore", async () => {
    window.history.replaceState(null, "", "/explore/");
    const { calls } = renderShell(
      <DocumentSearch>
        <DocumentSearchShortcut />
      </DocumentSearch>,
      { script: { DocsList: () => ({ doc: { __typename: "DocQuery", docs: { ...deviceDocs([]).device.docs } } }) } },
    );
    expect(screen.getByTestId("DocumentSearch.Trigger").getAttribute("aria-label")).toBe("Search public docs, Ctrl K");
    fireEvent.keyDown(document.body, { key: "k", ctrlKey: true });
    await waitFor(() => expect(input().getAttribute("placeholder")).toBe("Search public docs"));
    await waitFor(() => expect(calls.DocsList).toBe(1));
    expect(screen.getByText("Public docs")).toBeTruthy();
  });

  it("hides the entry from signed-out viewers away from the library pages", () => {
    window.history.replaceState(null, "", "/settings/");
    renderShell(
      <DocumentSearch>
        <DocumentSearchShortcut />
      </DocumentSearch>,
    );
    expect(screen.queryByTestId("DocumentSearch.Trigger")).toBeNull();
  });
});
