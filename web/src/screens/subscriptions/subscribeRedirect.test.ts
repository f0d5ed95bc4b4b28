import { describe, expect, it } from "vitest";
import { sameOriginRedirect } from "@/routing/redirect";
import { subscribeSignInHref } from "./subscribeRedirect";

describe("signing in from the subscribe screen", () => {
  it.each([
    { userId: "user_ana", docId: "doc_1", params: { userId: "user_ana", docId: "doc_1" } },
    { userId: "user_ana", docId: null, params: { userId: "user_ana" } },
    { userId: "user_ana", docId: "", params: { userId: "user_ana" } },
    { userId: "a b", docId: "d&redirect=https://elsewhere.test", params: { userId: "a b", docId: "d&redirect=https://elsewhere.test" } },
  ])("comes back to the subscribe page of $userId with $params", ({ userId, docId, params }) => {
    const href = subscribeSignInHref(userId, docId);
    expect(href.startsWith("/signin?redirect=")).toBe(true);
    const redirect = new URLSearchParams(href.slice(href.indexOf("?"))).get("redirect")!;
    // The page the export has for every creator, which the sign-in screen follows as it is.
    expect(redirect.startsWith("/desktop-route/subscribe?")).toBe(true);
    expect(sameOriginRedirect(redirect)).toBe(redirect);
    expect(Object.fromEntries(new URLSearchParams(redirect.slice(redirect.indexOf("?"))))).toEqual(params);
  });
});
