import { describe, expect, it } from "vitest";
import { resolveHref } from "@/routing/href";
import { mergeRouteParams } from "@/routing/params";
import { sameOriginRedirect } from "@/routing/redirect";
import { readTagRoute, tagScreenHref, tagSignInHref } from "./tagAddress";

describe("the tag screen's address", () => {
  it.each([
    ["a plain tag", "?tagName=travel", { tag: "travel", privateScope: false }],
    ["a tag with a slash", "?tagName=before%2Fafter&scope=private", { tag: "before/after", privateScope: true }],
    ["a tag with a blank, trimmed", "?tagName=%20road%20trip%20", { tag: "road trip", privateScope: false }],
    ["a tag with a percent sign", "?tagName=100%25", { tag: "100%", privateScope: false }],
    ["the export's placeholder only", "", { tag: "", privateScope: false }],
  ])("reads %s", (_, search, route) => {
    expect(readTagRoute(mergeRouteParams({ tagName: "desktop-route" }, search))).toEqual(route);
  });

  it.each(["before/after", "road trip", "a&b=c", "100%"])("comes back to %j after signing in", (tag) => {
    const route = { tag, privateScope: true };
    const signIn = new URL(resolveHref(tagSignInHref(route)), "app://localhost");
    expect(signIn.pathname).toBe("/signin");
    const redirect = sameOriginRedirect(signIn.searchParams.get("redirect"));
    expect(redirect).toBe(resolveHref(tagScreenHref(route)));
    const back = new URL(redirect, "app://localhost");
    expect(back.pathname).toBe("/tag/desktop-route");
    expect(readTagRoute(mergeRouteParams({ tagName: "desktop-route" }, back.search))).toEqual(route);
  });
});
