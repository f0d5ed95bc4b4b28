import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";
import { PRODUCT } from "@/settings/product";
import { DocForm } from "../DocForm";
import { useDocFormContext, type DocFormContextValue } from "../DocFormContext";
import { buildInitialValues, type EditorDoc } from "../docFormModel";
import { accessDescription, ownerCandidates, PublishMenu, shareAddress } from "./PublishMenu";

describe("share menu rules", () => {
  it.each([
    ["a project draft, restricted", "RESTRICTED", { projectId: "p1" }, "DRAFT", "Project editors, admins, and people added here can open this draft."],
    ["a published project document, restricted", "RESTRICTED", { projectId: "p1" }, "PUBLISHED", "Project members and people added here can open this document."],
    ["a personal document, restricted", "RESTRICTED", {}, "DRAFT", "Only the owner and people added here can open this document."],
    ["a project document open to anyone", "ANYONE", { projectId: "p1" }, "DRAFT", "Anyone with the link can view; existing roles stay the same."],
    ["a personal document open to anyone", "ANYONE", {}, "PUBLISHED", "Anyone with the link can view."],
  ])("access text for %s", (_name, scope, doc, status, text) => {
    expect(accessDescription(scope, doc, status)).toBe(text);
  });

  it.each([
    ["with a slug: the owner's username", { id: "d1", userId: "u1", user: { id: "u1", username: "riley" } }, "tides", `${PRODUCT.webUrl}/riley/tides`],
    ["without a username: the owner's id", { id: "d1", userId: "u1" }, "tides", `${PRODUCT.webUrl}/u1/tides`],
    ["without a slug: the document id", { id: "d1", userId: "u1" }, undefined, `${PRODUCT.webUrl}/doc/d1`],
    ["with an empty slug: no address", { id: "d1", userId: "u1" }, "", null],
    ["without an id: no address", { userId: "u1" }, "tides", null],
  ])("share address %s", (_name, doc, slug, address) => {
    expect(shareAddress(doc, slug)).toBe(address);
  });

  it("owner candidates: the owner, then the users of the document's shares, each once", () => {
    const doc: EditorDoc = { id: "d1", user: { id: "u1", username: "riley" } };
    const values = { ...buildInitialValues(doc), shares: [{ userId: "u2", user: { id: "u2", username: "wren" } }, { email: "a@b.co" }, { userId: "u1", user: { id: "u1" } }] };
    expect(ownerCandidates(doc, values).map((user) => user.id)).toEqual(["u1", "u2"]);
  });
});

let context: DocFormContextValue | null = null;
function Probe() {
  context = useDocFormContext();
  return null;
}

describe("PublishMenu", { timeout: 60_000 }, () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(() => restoreWindow());

  const open = (doc: EditorDoc) => {
    renderShell(<DocForm doc={doc} onSubmit={vi.fn(async () => ({ savedPages: [] }))} assistant={<Probe />} renderShareMenu={({ trigger }) => <PublishMenu trigger={trigger} />} />);
    return act(() => fireEvent.click(screen.getByTestId("NavBar.Publish")));
  };
  const shared: EditorDoc = { id: "d1", name: "Tides", slug: "tides", userId: "u1", user: { id: "u1", username: "riley" }, viewerCanEdit: true, accessScope: "ANYONE", listedPublicly: true, status: "PUBLISHED", activeShares: { nodes: [{ id: "s1", userId: "u2", user: { id: "u2", username: "wren" }, role: "VIEWER" }] } };

  it("choosing restricted access turns public listing off; listing publicly publishes", async () => {
    await open({ ...shared, viewerCanManage: true });
    await act(() => fireEvent.click(screen.getByTestId("PublishMenu.AccessScope.RESTRICTED")));
    expect([context!.values.accessScope, context!.values.listedPublicly]).toEqual(["RESTRICTED", false]);
    expect(screen.queryByTestId("PublishMenu.ListedPublicly")).toBeNull();
    await act(() => fireEvent.click(screen.getByTestId("PublishMenu.AccessScope.ANYONE")));
    await act(() => fireEvent.click(screen.getByTestId("PublishMenu.ListedPublicly")));
    expect([context!.values.listedPublicly, context!.values.status]).toEqual([true, "PUBLISHED"]);
  });

  it("a listed document takes a category and then one of its sub-categories; another category clears the sub-category", async () => {
    await open({ ...shared, viewerCanManage: true });
    const select = (id: string) => screen.getByTestId(id).closest("select") ?? screen.getByTestId(id).querySelector("select")!;
    expect(screen.queryByTestId("CourseForm.Dropdown.SubCategory")).toBeNull();
    await act(() => fireEvent.change(select("CourseForm.Dropdown.Category"), { target: { value: "TECHNOLOGY" } }));
    const offered = [...select("CourseForm.Dropdown.SubCategory").options].map((option) => option.value).filter(Boolean);
    expect(offered).toContain("PROGRAMMING");
    await act(() => fireEvent.change(select("CourseForm.Dropdown.SubCategory"), { target: { value: "PROGRAMMING" } }));
    expect([context!.values.category, context!.values.subCategory]).toEqual(["TECHNOLOGY", "PROGRAMMING"]);
    await act(() => fireEvent.change(select("CourseForm.Dropdown.Category"), { target: { value: "BUSINESS" } }));
    expect([context!.values.category, context!.values.subCategory]).toEqual(["BUSINESS", null]);
  });

  it.each([
    ["a manager sees the owner selector", true, true],
    ["an editor who does not manage does not", false, false],
  ])("%s", async (_name, viewerCanManage, shown) => {
    await open({ ...shared, viewerCanManage });
    expect(!!screen.queryByTestId("PublishMenu.Dropdown.Owner")).toBe(shown);
  });
});
