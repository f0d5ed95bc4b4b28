import { render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AnalyticsLoaders, googleAnalyticsScript, microsoftClarityScript } from "./AnalyticsLoaders";
import {
  COOKIE_CONSENT_CHANGED_EVENT,
  COOKIE_PREFERENCES_EVENT,
  cookieConsentGiven,
  saveCookieConsent,
  showCookiePreferences,
  updateLoadedAnalytics,
} from "./consent";
import { trackWebEvent } from "@/data/analytics";

const granted = { ad_personalization: "granted", ad_storage: "granted", ad_user_data: "granted", analytics_storage: "granted" };
const denied = { ad_personalization: "denied", ad_storage: "denied", ad_user_data: "denied", analytics_storage: "denied" };

beforeEach(() => window.localStorage.clear());
afterEach(() => {
  delete window.gtag;
  delete window.clarity;
  delete window.dataLayer;
  for (const script of document.head.querySelectorAll("script")) script.remove();
});

describe("consent", () => {
  it.each([
    [null, null],
    ["yes", "yes"],
    ["no", "no"],
    ["maybe", null],
  ])("stored %j reads as %j", (stored, consent) => {
    if (stored !== null) window.localStorage.setItem("cookie_consent", stored);
    expect(cookieConsentGiven()).toBe(consent);
  });

  it("stores a decision and announces it; a request to ask again is an event too", () => {
    const events: string[] = [];
    window.addEventListener(COOKIE_CONSENT_CHANGED_EVENT, () => events.push("changed"));
    window.addEventListener(COOKIE_PREFERENCES_EVENT, () => events.push("preferences"));
    saveCookieConsent("no");
    showCookiePreferences();
    expect(window.localStorage.getItem("cookie_consent")).toBe("no");
    expect(events).toEqual(["changed", "preferences"]);
  });

  it("updates both services; the ad storage of the session recorder stays denied", () => {
    window.gtag = vi.fn();
    window.clarity = vi.fn();
    updateLoadedAnalytics("yes");
    updateLoadedAnalytics("no");
    expect(vi.mocked(window.gtag).mock.calls).toEqual([
      ["consent", "update", granted],
      ["consent", "update", denied],
    ]);
    expect(vi.mocked(window.clarity).mock.calls).toEqual([
      ["consentv2", { ad_Storage: "denied", analytics_Storage: "granted" }],
      ["consentv2", { ad_Storage: "denied", analytics_Storage: "denied" }],
    ]);
  });

  it("sends events only through a loaded tag, without empty parameters", () => {
    expect(trackWebEvent("begin_checkout", { value: 5 })).toBe(false);
    window.gtag = vi.fn();
    expect(trackWebEvent("template_use", { id: "t1", category: null, tag: undefined, count: 0 })).toBe(true);
    expect(vi.mocked(window.gtag).mock.calls).toEqual([["event", "template_use", { id: "t1", count: 0 }]]);
  });
});

describe("analytics loaders", () => {
  it.each([
    [null, granted],
    ["no", denied],
    ["yes", granted],
  ])("the tag starts with stored consent %j", (stored, defaults) => {
    if (stored) window.localStorage.setItem("cookie_consent", stored);
    new Function(googleAnalyticsScript("G-TEST</script>"))();
    const calls = (window.dataLayer as IArguments[]).map((entry) => [...entry]);
    expect(calls[0]).toEqual(["consent", "default", defaults]);
    expect(calls[1][0]).toBe("js");
    expect(calls[2]).toEqual(["config", "G-TEST</script>"]);
    expect(googleAnalyticsScript("G-TEST</script>")).not.toContain("</script>");
  });

  it.each([
    [null, "granted"],
    ["no", "denied"],
  ])("the session recorder declares stored consent %j", (stored, state) => {
    if (stored) window.localStorage.setItem("cookie_consent", stored);
    document.head.append(document.createElement("script"));
    new Function(microsoftClarityScript("abc123"))();
    const queued = (window.clarity as unknown as { q: IArguments[] }).q.map((entry) => [...entry]);
    expect(queued).toEqual([["consentv2", { ad_Storage: state, analytics_Storage: state }]]);
    expect(document.head.querySelector("script[src]")?.getAttribute("src")).toBe("https://www.clarity.ms/tag/abc123");
  });

  it("loads nothing with the desktop build's empty identifiers, yet honours stored consent and its changes", () => {
    window.gtag = vi.fn();
    window.localStorage.setItem("cookie_consent", "no");
    const { container } = render(<AnalyticsLoaders />);
    expect(container.innerHTML).toBe("");
    expect(document.querySelectorAll("script[id^='velkora-']")).toHaveLength(0);
    saveCookieConsent("yes");
    expect(vi.mocked(window.gtag).mock.calls).toEqual([
      ["consent", "update", denied],
      ["consent", "update", granted],
    ]);
  });
});
