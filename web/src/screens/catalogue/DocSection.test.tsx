import { act, fireEvent, renderHook, screen, waitFor } from "@testing-library/react";
import type { ApolloClient } from "@apollo/client";
import { createStore, useAtomValue } from "jotai";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { DeviceDocsList } from "@/data/operations";
import { DOC_LAYOUT_KEY, docLayoutAtom } from "./docLayout";
import { DocSection } from "./DocSection";
import { LayoutSwitch } from "./LayoutSwitch";
import { PREVIEW_POLL_INTERVAL_MS, usePreviewPolling } from "./previewPolling";

function cardDoc(id: string, extra: Record<string, unknown> = {}) {
  return {
    __typename: "Doc", id, userId: "u1", projectId: null, deviceId: "device-1", viewerCanEdit: true, viewerCanManage: true,
    name: `Doc ${id}`, summary: null, tags: [], slug: null, accessScope: "RESTRICTED", template: false, modified: "2026-03-01T10:00:00Z",
    avatar: null, cover: null, preview: null, user: null, ...extra,
  };
}

const docsPage = (ids: string[], hasNextPage: boolean) => ({
  device: { __typename: "Device", id: "device-1", docs: { __typename: "DocConnection", nodes: ids.map((id) => cardDoc(id)), pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage } } },
});

const ids = (from: number, count: number) => Array.from({ length: count }, (_, index) => `d${from + index}`);

const section = (
  <DocSection
    query={DeviceDocsList}
    path="device.docs"
    layout="grid"
    metadata="edited"
    title="Last edited"
    emptyTitle="Your ideas start here"
    emptyMessage="Start with a thought."
    testID="Section"
  />
);

const shownIds = () => screen.queryAllByTestId(/^Section\.Doc:/).map((card) => card.getAttribute("data-testid")!.slice("Section.Doc:".length));

beforeEach(() => installFakeBridge());
afterEach(() => localStorage.clear());

describe("a document section", () => {
  it("shows the first page, and \"Load more\" appends the rest at the loaded offset", async () => {
    const offsets: unknown[] = [];
    renderShell(section, {
      script: {
        DeviceDocsList: ({ offset }) => {
          offsets.push(offset);
          return offset === 0 ? docsPage(ids(0, 20), true) : docsPage(ids(20, 5), false);
        },
      },
    });
    expect(screen.getByText("Loading documents...")).toBeTruthy();
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    await waitFor(() => expect(shownIds()).toEqual(ids(0, 25)));
    expect(offsets).toEqual([0, 20]);
    expect(screen.queryByTestId("Section.LoadMore")).toBeNull();
  });

  it("keeps every loaded page while it polls for a pending preview", async () => {
    const asked: unknown[] = [];
    // 25 documents; the first one's preview is ready once more than one page was asked for.
    const library = ({ offset, limit }: Record<string, unknown>) => {
      const from = Number(offset);
      const count = Math.min(Number(limit), 25 - from);
      asked.push([from, count]);
      const answer = docsPage(ids(from, count), from + count < 25);
      if (from === 0) answer.device.docs.nodes[0] = cardDoc("d0", { preview: { __typename: "DocPreview", status: count > 20 ? "READY" : "PROCESSING", revision: "r1", lightUrl: null, darkUrl: null } });
      return answer;
    };
    renderShell(section, { script: { DeviceDocsList: library } });
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    await waitFor(() => expect(shownIds()).toHaveLength(25));
    const beforePoll = asked.length;
    await waitFor(() => expect(asked.length).toBeGreaterThan(beforePoll), { timeout: PREVIEW_POLL_INTERVAL_MS * 3 });
    expect(asked.at(-1)).toEqual([0, 25]);
    await waitFor(() => expect(shownIds()).toEqual(ids(0, 25)));
    expect(screen.queryByTestId("Section.LoadMore")).toBeNull();
  });

  it("takes \"Load more\" while a poll for a pending preview is on its way", async () => {
    let letPollGo: (() => void) | undefined;
    let firstPages = 0;
    const library = async ({ offset, limit }: Record<string, unknown>) => {
      const from = Number(offset);
      const count = Math.min(Number(limit), 25 - from);
      if (from === 0 && ++firstPages === 2) await new Promise<void>((resolve) => (letPollGo = resolve));
      const answer = docsPage(ids(from, count), from + count < 25);
      if (from === 0) answer.device.docs.nodes[0] = cardDoc("d0", { preview: { __typename: "DocPreview", status: "PROCESSING", revision: "r1", lightUrl: null, darkUrl: null } });
      return answer;
    };
    renderShell(section, { script: { DeviceDocsList: library } });
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    await waitFor(() => expect(letPollGo).toBeDefined(), { timeout: PREVIEW_POLL_INTERVAL_MS * 3 });
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    await waitFor(() => expect(shownIds()).toHaveLength(25));
    letPollGo!();
    await waitFor(() => expect(firstPages).toBeGreaterThan(2), { timeout: PREVIEW_POLL_INTERVAL_MS * 3 });
    expect(shownIds()).toEqual(ids(0, 25));
  });

  it("keeps the loaded documents when loading more fails", async () => {
    renderShell(section, {
      script: {
        DeviceDocsList: ({ offset }) => {
          if (offset !== 0) throw new Error("offline");
          return docsPage(ids(0, 20), true);
        },
      },
    });
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    expect(await screen.findByText("Couldn't load more. Try again.")).toBeTruthy();
    expect(shownIds()).toHaveLength(20);
  });

  it.each([
    ["an empty list shows the empty state", () => docsPage([], false), "Your ideas start here"],
    ["a failed query offers to try again", () => { throw new Error("offline"); }, "This section couldn't be loaded."],
  ])("%s", async (_name, answer, text) => {
    renderShell(section, { script: { DeviceDocsList: answer } });
    expect(await screen.findByText(text)).toBeTruthy();
    expect(screen.queryByTestId("Section.LoadMore")).toBeNull();
  });

  it.each([
    ["a deletion that succeeds removes the card, then says so", true, "Doc deleted", ["d0"]],
    ["a deletion that fails keeps the card and says why", false, "Doc is locked", ["d0", "d1"]],
  ])("%s", async (_name, succeeds, toast, remaining) => {
    const kept = new Set(ids(0, 2));
    const DeleteDoc = () => {
      if (!succeeds) throw new Error("Doc is locked");
      kept.delete("d1");
      return { deleteDoc: [{ __typename: "Doc", id: "d1" }] };
    };
    renderShell(section, { script: { DeviceDocsList: () => docsPage([...kept], false), DeleteDoc } });
    await waitFor(() => expect(shownIds()).toHaveLength(2));
    fireEvent.click(screen.getByTestId("DocCard.Menu:d1"));
    fireEvent.click(await screen.findByText("Delete doc"));
    fireEvent.click(await screen.findByTestId("Alert.Button.Confirm"));
    await waitFor(() => expect(screen.getByTestId("ToastRoot.Title").textContent).toBe(toast));
    await waitFor(() => expect(shownIds()).toEqual(remaining));
  });
  it("keeps every loaded page when a deletion fetches the list again", async () => {
    const library = ids(0, 25);
    const asked: unknown[] = [];
    const DeviceDocsList = ({ offset, limit }: Record<string, unknown>) => {
      const from = Number(offset);
      const page = library.slice(from, from + Number(limit));
      asked.push([from, Number(limit)]);
      return docsPage(page, from + page.length < library.length);
    };
    const DeleteDoc = () => {
      library.splice(library.indexOf("d3"), 1);
      return { deleteDoc: [{ __typename: "Doc", id: "d3" }] };
    };
    renderShell(section, { script: { DeviceDocsList, DeleteDoc } });
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    await waitFor(() => expect(shownIds()).toHaveLength(25));
    fireEvent.click(screen.getByTestId("DocCard.Menu:d3"));
    fireEvent.click(await screen.findByText("Delete doc"));
    fireEvent.click(await screen.findByTestId("Alert.Button.Confirm"));
    await waitFor(() => expect(asked.at(-1)).toEqual([0, 40]));
    await waitFor(() => expect(shownIds()).toEqual(ids(0, 25).filter((id) => id !== "d3")));
    expect(screen.queryByTestId("Section.LoadMore")).toBeNull();
  });
});

describe("a list extended by \"Load more\"", () => {
  // 25 documents; once `firstPageOnly` is set, the service answers every fetch with the first 20 of what is left,
  // like an answer to a first-page request that lands last.
  function library() {
    const docs = ids(0, 25);
    const state = { firstPageOnly: false };
    const DeviceDocsList = ({ offset, limit }: Record<string, unknown>) => {
      const from = state.firstPageOnly ? 0 : Number(offset);
      const page = docs.slice(from, from + (state.firstPageOnly ? 20 : Number(limit)));
      return docsPage(page, from + page.length < docs.length);
    };
    return { docs, state, DeviceDocsList };
  }

  it.each([
    ["a refetch of the list by name", (client: ApolloClient<unknown>) => client.refetchQueries({ include: ["DeviceDocsList"] }), ids(0, 25)],
    [
      "an eviction of one document and a refetch of the open queries",
      (client: ApolloClient<unknown>, docs: string[]) => {
        docs.splice(docs.indexOf("d3"), 1);
        client.cache.evict({ id: "Doc:d3" });
        return client.refetchQueries({ include: "active" });
      },
      ids(0, 25).filter((id) => id !== "d3"),
    ],
  ])("keeps every loaded page through %s answered with the first page", async (_name, refetch, expected) => {
    const { docs, state, DeviceDocsList } = library();
    const { client } = renderShell(section, { script: { DeviceDocsList } });
    await waitFor(() => expect(shownIds()).toHaveLength(20));
    fireEvent.click(screen.getByTestId("Section.LoadMore"));
    await waitFor(() => expect(shownIds()).toHaveLength(25));
    state.firstPageOnly = true;
    await act(() => refetch(client, docs));
    expect(shownIds()).toEqual(expected);
  });
});

describe("the layout preference", () => {
  it("starts as the grid on the first render, then follows what this device kept, and keeps a new choice", async () => {
    localStorage.setItem(DOC_LAYOUT_KEY, JSON.stringify("list"));
    const store = createStore();
    const seen: string[] = [];
    function RenderedLayout() {
      seen.push(useAtomValue(docLayoutAtom));
      return null;
    }
    renderShell(
      <>
        <RenderedLayout />
        <LayoutSwitch testID="Layout" />
      </>,
      { store },
    );
    expect(seen[0]).toBe("grid");
    await waitFor(() => expect(store.get(docLayoutAtom)).toBe("list"));
    fireEvent.click(screen.getByTestId("Layout.grid"));
    await waitFor(() => expect(localStorage.getItem(DOC_LAYOUT_KEY)).toBe(JSON.stringify("grid")));
  });
});

describe("polling while a preview is pending", () => {
  it.each([
    ["starts with a pending preview and stops once it is ready", [{ preview: { status: "PROCESSING" } }], [{ preview: { status: "READY" } }]],
    ["starts with a waiting preview and stops when the list goes away", [{ preview: { status: "PENDING" } }], null],
  ])("%s", (_name, pending, after) => {
    const query = { startPolling: vi.fn(), stopPolling: vi.fn() };
    const hook = renderHook(({ docs }) => usePreviewPolling(query, docs), { initialProps: { docs: pending as object[] } });
    expect(query.startPolling).toHaveBeenCalledWith(PREVIEW_POLL_INTERVAL_MS);
    expect(query.stopPolling).not.toHaveBeenCalled();
    act(() => (after ? hook.rerender({ docs: after }) : hook.unmount()));
    expect(query.stopPolling).toHaveBeenCalledTimes(1);
    expect(query.startPolling).toHaveBeenCalledTimes(1);
  });

  it("never polls a list without pending previews", () => {
    const query = { startPolling: vi.fn(), stopPolling: vi.fn() };
    renderHook(() => usePreviewPolling(query, [{ preview: { status: "READY" } }, { preview: null }]));
    expect(query.startPolling).not.toHaveBeenCalled();
  });
});
