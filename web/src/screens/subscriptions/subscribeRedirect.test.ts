import { describe, expect, it } from "vitest";
import { subscribeSignInHref } from "./subscribeRedirect";

describe("signing in from the subscribe screen", () => {
  it.each([
    { userId: "user_ana", docId: "doc_1", redirect: "/user_ana/subscribe?docId=doc_1" },
    { userId: "user_ana", docId: null, redirect: "/user_ana/subscribe" },
    { userId: "user_ana", docId: "", redirect: "/user_ana/subscribe" },
    { userId: "a b", docId: "d&redirect=https://elsewhere.test", redirect: "/a%20b/subscribe?docId=d%26redirect%3Dhttps%3A%2F%2Felsewhere.test" },
  ])("comes back to $redirect", ({ userId, docId, redirect }) => {
    const href = subscribeSignInHref(userId, docId);
    expect(href.startsWith("/signin?redirect=")).toBe(true);
    expect(new URLSearchParams(href.slice(href.indexOf("?"))).get("redirect")).toBe(redirect);
  });
});
