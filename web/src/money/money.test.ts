import { describe, expect, it } from "vitest";
import {
  AI_GENERATION_LIMITS,
  formatAmount,
  formatMinorUnits,
  fromMinorUnits,
  getServicePlan,
  getServicePlanName,
  getServicePlanNameFromLimits,
  getServicePlanTier,
  getServicePlanTierFromLimits,
  getTierPrice,
  isServicePlanId,
  PRICE_CURRENCIES,
  PRICE_MATRIX,
  PRICE_OPTIONS,
  PRICE_TIERS,
  SERVICE_PLAN_IDS_SET,
  SERVICE_PLANS,
  toMinorUnits,
} from "@/money";

describe("price tiers", () => {
  it("prices all 25 tiers in all 44 currencies, frozen, with USD as the list price", () => {
    expect(PRICE_TIERS).toHaveLength(26);
    expect(PRICE_TIERS[0]).toBeNull();
    expect(PRICE_CURRENCIES).toHaveLength(44);
    expect(Object.keys(PRICE_MATRIX)).toEqual(PRICE_TIERS.slice(1));
    for (const tier of PRICE_TIERS.slice(1)) {
      const prices = PRICE_MATRIX[tier!];
      expect(Object.keys(prices).sort()).toEqual([...PRICE_CURRENCIES].sort());
      for (const price of Object.values(prices)) {
        expect(price).toBeGreaterThan(0);
        expect(Math.round(price * 100) / 100).toBe(price);
      }
      expect(Object.isFrozen(prices)).toBe(true);
    }
    expect(Object.isFrozen(PRICE_MATRIX) && Object.isFrozen(PRICE_TIERS) && Object.isFrozen(PRICE_OPTIONS)).toBe(true);
    expect(PRICE_TIERS.slice(1).map((tier) => PRICE_MATRIX[tier!].USD)).toEqual([
      0.99, 1.99, 2.99, 3.99, 4.99, 5.99, 6.99, 7.99, 8.99, 9.99, 12.99, 14.99, 17.99, 19.99, 24.99, 29.99, 34.99,
      39.99, 44.99, 49.99, 59.99, 69.99, 79.99, 89.99, 99.99,
    ]);
  });

  it.each([
    ["tier_1", { EUR: 0.99, AUD: 1.99, BRL: 4.9, JPY: 100, INR: 99, IDR: 19000, VND: 29000, CHF: 1, SGD: 0.98 }],
    ["tier_3", { JPY: 400 }],
    ["tier_4", { DKK: 39 }],
    ["tier_5", { EUR: 5.99, GBP: 4.99, BRL: 24.9, JPY: 700, CLP: 4990, KRW: 6600, VND: 129000, DKK: 39 }],
    ["tier_8", { EUR: 8.99 }],
    ["tier_9", { EUR: 7.99 }],
    ["tier_25", { EUR: 99.99, GBP: 99.99, BRL: 499.9, JPY: 15000, CHF: 100, KRW: 149000, VND: 2499000, SEK: 1295 }],
  ])("keeps the named local price points of %s", (tier, prices) => {
    expect(PRICE_MATRIX[tier as "tier_1"]).toMatchObject(prices);
  });

  it.each([
    ["tier_5", "EUR", 5.99],
    ["tier_5", undefined, 4.99],
    [null, "EUR", 0],
    ["tier_5", "XYZ", null],
    ["tier_26", "USD", null],
    ["toString", "USD", null],
    ["tier_1", "hasOwnProperty", null],
  ])("getTierPrice(%s, %s) is %s", (tier, currency, price) => {
    expect(getTierPrice(tier, currency)).toBe(price);
  });

  it("offers free and every tier at its USD price", () => {
    expect(PRICE_OPTIONS[0]).toEqual({ value: null, amount: 0 });
    expect(PRICE_OPTIONS[25]).toEqual({ value: "tier_25", amount: 99.99 });
    expect(PRICE_OPTIONS).toHaveLength(26);
  });
});

describe("service plans", () => {
  it("sells Professional and Team at their display and billing amounts; Company by request", () => {
    expect(SERVICE_PLANS.pro_yearly).toMatchObject({ name: "Professional", tier: "professional", usageTier: "PROFESSIONAL", interval: "yearly", selfServe: true, currency: "USD", displayAmount: 15, billingAmount: 180 });
    expect(SERVICE_PLANS.team_monthly).toMatchObject({ displayAmount: 35, billingAmount: 35, usageTier: "TEAM" });
    expect(SERVICE_PLANS.team_yearly).toMatchObject({ displayAmount: 29, billingAmount: 348 });
    expect(SERVICE_PLANS.company_monthly).toMatchObject({ selfServe: false, currency: null, displayAmount: null, billingAmount: null, usageTier: "COMPANY" });
    expect([...SERVICE_PLAN_IDS_SET].sort()).toEqual(Object.keys(SERVICE_PLANS).sort());
  });

  it.each([
    ["team_yearly", true, "Team", "team"],
    ["company_monthly", true, "Company", "company"],
    ["free", false, "Free", "personal"],
    [null, false, "Free", "personal"],
    ["toString", false, "Free", "personal"],
  ])("plan %s: known %s, name %s, tier %s", (id, known, name, tier) => {
    expect(isServicePlanId(id)).toBe(known);
    expect(getServicePlan(id) !== null).toBe(known);
    expect(getServicePlanName(id)).toBe(name);
    expect(getServicePlanTier(id)).toBe(tier);
    expect(getServicePlanNameFromLimits({ servicePlan: id })).toBe(name);
    expect(getServicePlanTierFromLimits({ servicePlan: id })).toBe(tier);
  });

  it("reads a missing limits record as the free plan", () => {
    expect(getServicePlanNameFromLimits(null)).toBe("Free");
    expect(getServicePlanTierFromLimits(undefined)).toBe("personal");
    expect(getServicePlanTierFromLimits({})).toBe("personal");
  });

  it("allows each usage tier its daily and monthly generations", () => {
    expect(AI_GENERATION_LIMITS).toEqual({
      FREE: { daily: 10, monthly: 50 },
      PROFESSIONAL: { daily: 100, monthly: 1000 },
      TEAM: { daily: 250, monthly: 5000 },
      COMPANY: { daily: 1000, monthly: 25000 },
    });
  });
});

describe("amounts", () => {
  it.each([
    [1000, "JPY", 1000, "¥1000"],
    [6600, "krw", 6600, "₩6600"],
    [12345, "USD", 123.45, "$123.45"],
    [450, "EUR", 4.5, "€4.50"],
    [1900, "USD", 19, "$19"],
    [129000, "VND", 129000, "₫129000"],
  ])("%s minor units of %s are %s, written %s", (minor, currency, amount, text) => {
    expect(fromMinorUnits(minor, currency)).toBe(amount);
    expect(toMinorUnits(amount, currency)).toBe(minor);
    expect(formatMinorUnits(minor, currency)).toBe(text);
  });

  it("rounds to whole minor units and writes a currency outside the symbol table by its code", () => {
    expect(toMinorUnits(4.99, "USD")).toBe(499);
    expect(toMinorUnits(99.5, "JPY")).toBe(100);
    expect(formatAmount(3, "XYZ")).toBe("XYZ 3");
    expect(formatAmount(2.5)).toBe("2.50");
  });
});
