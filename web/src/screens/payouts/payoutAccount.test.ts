import { describe, expect, it } from "vitest";
import { accountPageUrl, payoutBalances, payoutState, providerPayouts, scheduleUnit, type PayoutNode } from "./payoutAccount";

const account = (serviceData: Record<string, unknown>, extra: Partial<PayoutNode> = {}): PayoutNode => ({ id: "pay_1", serviceData, ...extra });

describe("payout accounts", () => {
  it.each([
    { name: "pending verification", data: { chargesEnabled: true, payoutsEnabled: true, requirements: { disabledReason: "requirements.pending_verification", pastDue: ["x"] } }, state: "wait" },
    { name: "past due even when enabled", data: { chargesEnabled: true, payoutsEnabled: true, requirements: { disabledReason: null, pastDue: ["external_account"] } }, state: "verify" },
    { name: "enabled", data: { chargesEnabled: true, payoutsEnabled: true, requirements: { pastDue: [] } }, state: "complete" },
    { name: "payouts off", data: { chargesEnabled: true, payoutsEnabled: false }, state: "incomplete" },
    { name: "no provider record", data: {}, state: "incomplete" },
  ])("$name is $state", ({ data, state }) => {
    expect(payoutState(account(data))).toBe(state);
  });

  it("divides provider amounts by each currency's own minor unit", () => {
    const node = account(
      {},
      {
        serviceBalance: { available: [{ amount: 12345, currency: "usd" }, { amount: 5000, currency: "jpy" }], pending: [{ amount: 700, currency: "krw" }, { amount: "x", currency: "usd" }] },
        servicePayouts: { data: [{ id: "po_1", amount: 8000, currency: "usd", status: "paid", created: 1700000000 }, { amount: 1 }] },
      },
    );
    expect(payoutBalances(node)).toEqual({
      available: [{ amount: 123.45, currency: "USD" }, { amount: 5000, currency: "JPY" }],
      pending: [{ amount: 700, currency: "KRW" }],
    });
    expect(providerPayouts(node)).toEqual([{ id: "po_1", amount: 80, currency: "USD", status: "paid", created: 1700000000 }]);
  });

  it("names the schedule's unit and puts the account id into the provider's address", () => {
    expect([scheduleUnit("daily"), scheduleUnit("monthly"), scheduleUnit("yearly"), scheduleUnit(null)]).toEqual(["days", "months", "years", "days"]);
    expect(accountPageUrl("https://dashboard.example.test/account/status", "acct_1&x")).toBe("https://dashboard.example.test/account/status?account_id=acct_1%26x");
  });
});
