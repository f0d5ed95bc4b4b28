import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { sendBrowserTo } from "@/routing/browserNavigation";
import { PlansScreen } from "./PlansScreen";

vi.mock("@/routing/browserNavigation", () => ({ sendBrowserTo: vi.fn() }));

function viewer(servicePlan: string | null, counts = { daily: 2, monthly: 7 }) {
  const [daily, monthly] = servicePlan?.startsWith("pro_") ? [100, 1000] : [10, 50];
  return {
    viewer: {
      __typename: "User",
      id: "u1",
      servicePlan,
      usage: {
        __typename: "Usage",
        dailyCount: counts.daily,
        monthlyCount: counts.monthly,
        limits: {
          __typename: "UsageLimits",
          servicePlan,
          canUse: counts.daily < daily,
          dailyLimit: daily,
          monthlyLimit: monthly,
          dailyRemaining: Math.max(0, daily - counts.daily),
          monthlyRemaining: Math.max(0, monthly - counts.monthly),
        },
      },
    },
  };
}

const checkoutAnswer = (url: string | null) => () => ({ createSubscriptionCheckout: { __typename: "Checkout", id: "cs_1", url } });
const action = (tier: string) => screen.getByTestId(`SubscribeScreen.Plan:${tier}.Action`);
const toastTitle = () => screen.getByTestId("ToastRoot.Title").textContent;

beforeEach(() => {
  window.history.replaceState({}, "", "/plans/");
  window.localStorage.clear();
  window.gtag = vi.fn();
  vi.mocked(sendBrowserTo).mockClear();
});
afterEach(() => {
  delete window.gtag;
});

describe("the plans screen", () => {
  it("signed out, marks Personal current and asks to sign in before buying", () => {
    renderShell(<PlansScreen />);
    expect(screen.getByTestId("SubscribeScreen.Plan:personal.Badge").textContent).toBe("Current plan");
    expect(screen.getByTestId("SubscribeScreen.Plan:professional.Badge").textContent).toBe("Recommended");
    expect(action("personal").textContent).toBe("Sign in to start free");
    expect(action("professional").textContent).toBe("Sign in to continue");
    expect(action("team").textContent).toBe("Sign in to continue");
    expect(action("company").textContent).toBe("Contact us");
    expect(screen.queryByTestId("UsageSummary")).toBeNull();
    expect(screen.getByTestId("SubscribeScreen.Plan:team.Allowance").textContent).toBe("5,000 AI generations/month");
  });

  it("buys the yearly plan of the chosen period through the service's https checkout", async () => {
    const sent: unknown[] = [];
    renderShell(<PlansScreen />, {
      signedIn: true,
      script: { ViewerUsage: () => viewer(null), CreateSubscriptionCheckout: (variables) => (sent.push(variables), checkoutAnswer("https://pay.example/checkout/cs_1")()) },
    });
    await screen.findByTestId("UsageSummary");
    expect(screen.getByTestId("UsageSummary.Daily.Count").textContent).toBe("2/10 (8 remaining)");
    expect(screen.getByTestId("UsageSummary.Monthly.Count").textContent).toBe("7/50 (43 remaining)");
    expect(action("personal").textContent).toBe("Current plan");
    fireEvent.click(within(screen.getByTestId("SubscribeScreen.Period")).getByText("Pay yearly"));
    expect(screen.getByTestId("SubscribeScreen.Plan:professional.Price").textContent).toContain("$15");
    expect(screen.getByTestId("SubscribeScreen.Plan:team.Price").textContent).toContain("$29");
    expect(screen.getByTestId("SubscribeScreen.Plan:team.BilledYearly").textContent).toBe("billed yearly");
    fireEvent.click(screen.getByText("Subscribe to Team"));
    await waitFor(() => expect(sendBrowserTo).toHaveBeenCalledWith("https://pay.example/checkout/cs_1"));
    expect(sent).toEqual([{ input: { vendorId: "team_yearly" } }]);
    expect(vi.mocked(window.gtag!).mock.calls).toContainEqual([
      "event",
      "begin_checkout",
      { plan: "team", billing_period: "yearly", subscription_id: "team_yearly", currency: "USD", value: 348 },
    ]);
    expect(screen.getByTestId("SubscribeButton.Button:team_yearly").textContent).toBe("Loading");
  });

  it.each([
    [null, "Checkout did not return a URL"],
    ["http://pay.example/checkout/cs_1", "Checkout did not return a secure URL"],
    ["javascript:alert(1)", "Checkout did not return a secure URL"],
  ])("refuses the checkout address %s with an error and a usable button", async (url, message) => {
    renderShell(<PlansScreen />, { signedIn: true, script: { ViewerUsage: () => viewer(null), CreateSubscriptionCheckout: checkoutAnswer(url) } });
    fireEvent.click(await screen.findByText("Subscribe to Professional"));
    await waitFor(() => expect(toastTitle()).toBe(message));
    expect(sendBrowserTo).not.toHaveBeenCalled();
    await waitFor(() => expect(screen.getByTestId("SubscribeButton.Button:pro_monthly").textContent).toBe("Subscribe to Professional"));
  });

  it("says a canceled checkout once and drops the parameter", async () => {
    window.history.replaceState({}, "", "/plans/?checkout=canceled");
    renderShell(<PlansScreen />, { signedIn: true, script: { ViewerUsage: () => viewer(null) } });
    await waitFor(() => expect(toastTitle()).toBe("Checkout canceled"));
    expect(pageRouter.replace.mock.calls.map(([href]) => href)).toEqual(["/plans"]);
  });

  it("waits for a paid plan to activate, then confirms it once and ignores a redirect to another host", async () => {
    window.history.replaceState({}, "", "/plans/?checkout=success&session_id=cs_9&redirect=%2F%2Fevil.example");
    let answers = 0;
    const { calls } = renderShell(<PlansScreen />, { signedIn: true, script: { ViewerUsage: () => viewer(++answers >= 3 ? "pro_monthly" : null) } });
    await waitFor(() => expect(toastTitle()).toBe("Your payment is processing. Your plan will activate after payment confirmation."));
    await waitFor(() => expect(toastTitle()).toBe("Your subscription is active."), { timeout: 8000 });
    expect(calls.ViewerUsage).toBeGreaterThanOrEqual(3);
    expect(pageRouter.replace.mock.calls.map(([href]) => href)).toEqual(["/plans"]);
    const purchases = vi.mocked(window.gtag!).mock.calls.filter(([, name]) => name === "purchase");
    expect(purchases).toEqual([
      [
        "event",
        "purchase",
        expect.objectContaining({ transaction_id: "cs_9", subscription_id: "pro_monthly", value: 19, items: [expect.objectContaining({ item_name: "Professional monthly", price: 19 })] }),
      ],
    ]);
    expect(window.localStorage.getItem("velkora:purchase:cs_9")).toBe("tracked");
    expect(screen.getByTestId("SubscribeScreen.Plan:professional.Badge").textContent).toBe("Current plan");
    expect(screen.getByTestId("SubscribeScreen.Done")).toBeTruthy();
  });

  it("goes on to a same-origin redirect and records a purchase the page already recorded only once", async () => {
    window.localStorage.setItem("velkora:purchase:cs_2", "tracked");
    window.history.replaceState({}, "", "/plans/?checkout=success&session_id=cs_2&redirect=%2Flibrary");
    renderShell(<PlansScreen />, { signedIn: true, script: { ViewerUsage: () => viewer("team_yearly") } });
    await waitFor(() => expect(toastTitle()).toBe("Your subscription is active."));
    expect(pageRouter.replace.mock.calls.map(([href]) => href)).toEqual(["/library"]);
    expect(vi.mocked(window.gtag!).mock.calls.filter(([, name]) => name === "purchase")).toEqual([]);
  });
});

describe("the usage summary", () => {
  it.each([
    [{ daily: 9, monthly: 10 }, "$orange10", "$blue10", true],
    [{ daily: 10, monthly: 10 }, "$red10", "$blue10", true],
    [{ daily: 8, monthly: 40 }, "$blue10", "$blue10", false],
  ])("colours %o: daily bar %s, monthly bar %s, counts orange %s", async (counts, daily, monthly, warn) => {
    renderShell(<PlansScreen />, { signedIn: true, script: { ViewerUsage: () => viewer(null, counts) } });
    await screen.findByTestId("UsageSummary");
    expect(screen.getByTestId("UsageSummary.Daily.Bar").getAttribute("data-color")).toBe(daily);
    expect(screen.getByTestId("UsageSummary.Monthly.Bar").getAttribute("data-color")).toBe(monthly);
    const orange = getComputedStyle(screen.getByTestId("UsageSummary.Monthly.Count")).color.includes("orange10");
    expect(orange).toBe(warn);
    expect(!!screen.queryByTestId("UsageSummary.Exceeded")).toBe(counts.daily >= 10);
    expect(screen.getByTestId("UsageSummary.Title").textContent).toBe("AI Generation Usage (Free Tier)");
  });
});
