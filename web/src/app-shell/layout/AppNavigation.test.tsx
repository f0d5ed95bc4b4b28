import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { AppNavigation } from "./AppNavigation";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { docHandler } from "@/data/entities/docHandler";
import { notifyEntity } from "@/data/entities/entityChanges";
import { shareHandler } from "@/data/entities/shareHandler";

const doc = (id: string, extra: Record<string, unknown> = {}) => ({
  __typename: "Doc",
  id,
  userId: "u1",
  projectId: null,
  deviceId: null,
  name: `Doc ${id}`,
  slug: `doc-${id}`,
  viewerCanEdit: false,
  viewerCanManage: false,
  user: { __typename: "User", id: "u1", username: "ada" },
  ...extra,
});

const docsPage = (count: number, hasNextPage = false) => ({
  __typename: "DocConnection",
  nodes: Array.from({ length: count }, (_, index) => doc(`d${index + 1}`)),
  pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage },
});

const flush = () => act(async () => {});

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, "", "/");
  installFakeBridge();
});

describe("AppNavigation", () => {
  it("signed out: the device's documents, no projects, and a Sign In row", async () => {
    const { calls } = renderShell(<AppNavigation />, {
      script: { DeviceNavigationDocs: (variables) => ({ device: { __typename: "Device", id: "dev", docs: docsPage(Number(variables.limit)) } }) },
    });
    await waitFor(() => expect(screen.getAllByTestId(/^AppNavigation\.Doc:.*\.Row$/)).toHaveLength(5));
    expect(calls.DeviceNavigationDocs).toBe(1);
    expect(calls.UserNavigationDocs).toBeUndefined();
    expect(screen.getByTestId("AppNavigation.Section.Docs.ShowMore")).toBeTruthy();
    expect(screen.queryByTestId("AppNavigation.Section.Projects")).toBeNull();
    expect(screen.getByTestId("AppNavigation.SignIn").textContent).toBe("Sign In");
    expect(screen.getByTestId("AppNavigation.Create.Shortcut").textContent).toBe("N");
  });

  it.each([
    ["/", "page"],
    ["/library/", "page"],
    ["/explore/", null],
  ])("the Library row on %s is marked %s", async (path, current) => {
    window.history.replaceState(null, "", path);
    renderShell(<AppNavigation />);
    await flush();
    expect(screen.getByTestId("AppNavigation.Library").getAttribute("aria-current")).toBe(current);
  });

  it.each([
    ["more than five", 6, false, true],
    ["a next page", 3, true, true],
    ["five and no more", 5, false, false],
  ])("offers Show more with %s", async (_name, count, next, shown) => {
    renderShell(<AppNavigation />, {
      script: { DeviceNavigationDocs: () => ({ device: { __typename: "Device", id: "dev", docs: docsPage(count, next) } }) },
    });
    await waitFor(() => expect(screen.getAllByTestId(/^AppNavigation\.Doc:.*\.Row$/).length).toBe(Math.min(count, 5)));
    expect(!!screen.queryByTestId("AppNavigation.Section.Docs.ShowMore")).toBe(shown);
  });

  it("says where the documents will appear", async () => {
    renderShell(<AppNavigation />);
    expect(screen.getByText("Loading documents...")).toBeTruthy();
    await waitFor(() => expect(screen.getByText("Your documents will appear here.")).toBeTruthy());
  });

  it("reports documents that could not be loaded", async () => {
    // The scripted service has no answer for the query, so it fails.
    renderShell(<AppNavigation />, { script: { DeviceNavigationDocs: undefined as never } });
    await waitFor(() => expect(screen.getByText("Documents couldn't be loaded.")).toBeTruthy());
  });

  it("links a document the viewer may edit to its editor, others to the reader, and counts both as current", async () => {
    window.history.replaceState(null, "", "/doc/desktop-route/?docId=d2");
    renderShell(<AppNavigation />, {
      script: {
        DeviceNavigationDocs: () => ({
          device: {
            __typename: "Device",
            id: "dev",
            docs: { ...docsPage(0), nodes: [doc("d1", { viewerCanEdit: true }), doc("d2", { slug: null })] },
          },
        }),
      },
    });
    await waitFor(() => expect(screen.getByTestId("AppNavigation.Doc:d1.Row")).toBeTruthy());
    expect(screen.getByTestId("AppNavigation.Doc:d1.Row").getAttribute("href")).toBe("/doc/desktop-route/update?docId=d1");
    expect(screen.getByTestId("AppNavigation.Doc:d2.Row").getAttribute("href")).toBe("/doc/desktop-route?docId=d2");
    expect(screen.getByTestId("AppNavigation.Doc:d2.Row").getAttribute("aria-current")).toBe("page");
    expect(screen.getByTestId("AppNavigation.Doc:d1.Menu").getAttribute("aria-label")).toBe("Actions: Doc d1");
  });

  it("signed in with an organization: its documents and projects, and its destinations", async () => {
    localStorage.setItem("currentOrganization", JSON.stringify({ id: "o1", username: "acme" }));
    const asked: unknown[] = [];
    renderShell(<AppNavigation />, {
      signedIn: true,
      script: {
        UserNavigationDocs: (variables) => {
          asked.push(variables.userId);
          return { user: { __typename: "User", id: String(variables.userId), docs: docsPage(1) } };
        },
        AppNavigationProjects: (variables) => ({
          user: {
            __typename: "User",
            id: String(variables.userId),
            projects: {
              __typename: "ProjectConnection",
              nodes: [
                {
                  __typename: "Project",
                  id: "p1",
                  userId: "o1",
                  name: "Launch",
                  viewerCanManage: true,
                  docs: { __typename: "DocConnection", nodes: [doc("d9")] },
                },
              ],
              pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false },
            },
          },
        }),
      },
    });
    await waitFor(() => expect(screen.getByTestId("AppNavigation.ProjectDoc:d9.Row")).toBeTruthy());
    expect(asked.at(-1)).toBe("acme");
    expect(screen.queryByTestId("AppNavigation.Library")).toBeNull();
    expect(screen.queryByTestId("AppNavigation.Explore")).toBeNull();
    expect(screen.getByTestId("AppNavigation.Section.Docs.Link").getAttribute("href")).toBe("/organization/desktop-route/docs?userId=acme");
    fireEvent.click(screen.getByTestId("AppNavigation.Project.Toggle:p1"));
    await waitFor(() => expect(screen.queryByTestId("AppNavigation.ProjectDoc:d9.Row")).toBeNull());
  });

  it("hides the key badges while single-key shortcuts are off", async () => {
    localStorage.setItem("singleKeyShortcutsEnabled", "false");
    renderShell(<AppNavigation />);
    await flush();
    expect(screen.queryByTestId("AppNavigation.Create.Shortcut")).toBeNull();
  });

  it("follows other devices' changes: a created document appears, a deleted one goes, a shared project comes in", async () => {
    let docs = [doc("d1")];
    let projects: unknown[] = [];
    const { client, calls } = renderShell(<AppNavigation />, {
      signedIn: true,
      script: {
        UserNavigationDocs: () => ({ user: { __typename: "User", id: "u1", docs: { ...docsPage(0), nodes: docs } } }),
        AppNavigationProjects: () => ({
          user: { __typename: "User", id: "u1", projects: { __typename: "ProjectConnection", nodes: projects, pageInfo: docsPage(0).pageInfo } },
        }),
      },
    });
    await waitFor(() => expect(screen.getByTestId("AppNavigation.Doc:d1.Row")).toBeTruthy());
    expect(screen.getByText("No projects yet.")).toBeTruthy();

    docs = [doc("d2"), doc("d1")];
    await act(() => notifyEntity(client, docHandler, { mutationType: "CREATE", itemType: "DOC", itemId: "d2", item: doc("d2") }));
    await waitFor(() => expect(screen.getByTestId("AppNavigation.Doc:d2.Row")).toBeTruthy());

    docs = [doc("d2")];
    await act(() => notifyEntity(client, docHandler, { mutationType: "DELETE", itemType: "DOC", itemId: "d1", item: null }));
    await waitFor(() => expect(screen.queryByTestId("AppNavigation.Doc:d1.Row")).toBeNull());

    projects = [{ __typename: "Project", id: "p1", userId: "u2", name: "Shared plans", viewerCanManage: false, docs: docsPage(0) }];
    const share = { __typename: "Share", id: "s1", projectId: "p1", docId: null, userId: "u1" };
    await act(() => notifyEntity(client, shareHandler, { mutationType: "CREATE", itemType: "SHARE", itemId: "s1", item: share }));
    await waitFor(() => expect(screen.getByTestId("AppNavigation.Project:p1").textContent).toContain("Shared plans"));
    expect(calls.UserNavigationDocs).toBe(3);
  });
});
