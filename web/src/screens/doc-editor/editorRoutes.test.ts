import { describe, expect, it } from "vitest";
import type { DocPageSnapshot } from "@/documents/pages/pageTree";
import { pageAtSlugPath, pageSlugPath } from "./editorRoutes";

const page = (clientId: string, slug: string | undefined, children: DocPageSnapshot[] = []): DocPageSnapshot => ({ clientId, ...(slug ? { slug } : {}), children });
const tree = [page("a", "harbour", [page("b", "tides", [page("c", "spring")]), page("d", undefined, [page("e", "moorings")])]), page("f", "crew")];

describe("the page the reader and the editor both show", () => {
  it.each([
    ["a top page", "f", ["crew"]],
    ["a nested page", "c", ["harbour", "tides", "spring"]],
    ["a page under one without a slug", "e", ["harbour", "moorings"]],
    ["a page not in the tree", "zz", []],
  ])("%s: its slug path and back", (_, clientId, path) => {
    expect(pageSlugPath(tree, clientId)).toEqual(path);
    expect(pageAtSlugPath(tree, path)).toBe(path.length > 0 ? clientId : null);
  });

  it("an address of no page opens the document itself", () => {
    expect(pageAtSlugPath(tree, ["harbour", "nowhere"])).toBeNull();
  });
});
