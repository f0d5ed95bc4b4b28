import { describe, expect, it } from "vitest";
import { fromMinorUnits } from "@/money";
import { cardBrandKey, cardDetails, cardExpiry } from "./cards/cardRecord";
import { createCardToken, expiryValue } from "./cards/cardToken";
import { cardFieldStyle, hslToRgb } from "./cards/fieldStyle";
import { createFakeProvider } from "./fakeProvider";
import { chargeStatus, formatPaymentAmount, paymentAmount, settleCharge, storeWithRetry } from "./paymentFlow";
import { providerSource } from "./provider/paymentProvider";

const allComplete = { cardNumber: true, cardExpiry: true, cardCvc: true };

describe("the payment status machine", () => {
  const NOT_COMPLETED = "The payment was not completed. Please try again.";
  const cases = [
    { name: "no charge", charge: null, script: {}, expected: { paid: false, message: "The payment could not be verified." }, actions: 0 },
    { name: "succeeded with the intent prefix", charge: { id: "c", status: "payment_intent.succeeded" }, script: {}, expected: { paid: true, chargeId: "c" }, actions: 0 },
    { name: "SUCCEEDED in capitals", charge: { id: "c", status: "SUCCEEDED" }, script: {}, expected: { paid: true, chargeId: "c" }, actions: 0 },
    { name: "next action that succeeds", charge: { id: "c", status: "requires_action", clientSecret: "s1" }, script: {}, expected: { paid: true, chargeId: "c" }, actions: 1 },
    { name: "next action left processing", charge: { id: "c", status: "payment_intent.requires_action", clientSecret: "s1" }, script: { nextAction: { paymentIntent: { status: "processing" } } }, expected: { paid: false, message: NOT_COMPLETED }, actions: 1 },
    { name: "next action refused, localised", charge: { id: "c", status: "requires_action", clientSecret: "s1" }, script: { nextAction: { error: { message: "Declined", localizedMessage: "Abgelehnt" } } }, expected: { paid: false, message: "Abgelehnt" }, actions: 1 },
    { name: "next action refused", charge: { id: "c", status: "requires_action", clientSecret: "s1" }, script: { nextAction: { error: { message: "Declined" } } }, expected: { paid: false, message: "Declined" }, actions: 1 },
    { name: "next action refused without words", charge: { id: "c", status: "requires_action", clientSecret: "s1" }, script: { nextAction: { error: {} } }, expected: { paid: false, message: "The payment could not be authenticated." }, actions: 1 },
    { name: "action asked without a secret", charge: { id: "c", status: "requires_action", clientSecret: null }, script: {}, expected: { paid: false, message: NOT_COMPLETED }, actions: 0 },
    { name: "another status", charge: { id: "c", status: "payment_intent.requires_payment_method" }, script: {}, expected: { paid: false, message: NOT_COMPLETED }, actions: 0 },
  ];
  it.each(cases)("$name", async ({ charge, script, expected, actions }) => {
    const provider = createFakeProvider(script);
    expect(await settleCharge(charge, async () => provider)).toEqual(expected);
    expect(provider.calls.handleNextAction).toHaveLength(actions);
  });

  it("says the provider could not be loaded when there is none for a next action", async () => {
    const charge = { id: "c", status: "requires_action", clientSecret: "s1" };
    expect(await settleCharge(charge, async () => null)).toEqual({ paid: false, message: "Stripe could not be loaded." });
    expect(await settleCharge(charge, () => Promise.reject(new Error("offline")))).toEqual({ paid: false, message: "Stripe could not be loaded." });
  });

  it("reads statuses without their prefix, in lower case", () => {
    expect(chargeStatus("payment_intent.Requires_Action")).toBe("requires_action");
    expect(chargeStatus(null)).toBe("");
  });

  it("retries storing a paid charge and reports whether it was stored", async () => {
    const answers = [false, false, true];
    const pauses: number[] = [];
    expect(await storeWithRetry(async () => answers.shift()!, 3, async (ms) => void pauses.push(ms))).toBe(true);
    expect(pauses).toEqual([1000, 2000]);
    expect(await storeWithRetry(async () => false, 2, async () => undefined)).toBe(false);
  });
});

describe("amounts", () => {
  it.each([
    { price: "tier_3", currency: "USD", amount: 2.99, text: "$2.99" },
    { price: "tier_3", currency: "JPY", amount: 400, text: "¥400" },
    { price: "tier_3", currency: "XYZ", amount: 2.99, text: "XYZ 2.99" },
    { price: "tier_unknown", currency: "USD", amount: null, text: null },
  ])("$price in $currency", ({ price, currency, amount, text }) => {
    const found = paymentAmount(price, currency);
    if (amount === null) expect(found).toBeNull();
    else expect(found).toBeCloseTo(amount);
    if (text !== null && found !== null) expect(formatPaymentAmount(found, currency).replace(/\u00a0/g, " ")).toBe(text);
  });

  it.each([
    { minor: 12345, currency: "USD", amount: 123.45 },
    { minor: 1000, currency: "JPY", amount: 1000 },
    { minor: 5000, currency: "krw", amount: 5000 },
    { minor: 999, currency: "EUR", amount: 9.99 },
  ])("provider amount $minor $currency is $amount", ({ minor, currency, amount }) => {
    expect(fromMinorUnits(minor, currency)).toBeCloseTo(amount);
  });
});

describe("cards", () => {
  it.each([
    ["Visa", "visa"],
    ["MasterCard", "mastercard"],
    ["American Express", "amex"],
    ["Discover", "discover"],
    ["JCB", "jcb"],
    ["Diners Club", "diners"],
    ["UnionPay", "generic"],
    [null, "generic"],
  ])("brand %s draws the %s mark", (brand, key) => {
    expect(cardBrandKey(brand)).toBe(key);
  });

  it("reads the card's own fields before the provider's record, and writes the expiry with a two-digit month", () => {
    const card = { id: "c", serviceData: { brand: "Visa", last4: "4242", name: "Provider Name", expMonth: 3, expYear: 2031 } };
    expect(cardExpiry(cardDetails(card))).toBe("03/2031");
    expect(cardDetails({ ...card, name: "Own Name" } as never).name).toBe("Own Name");
    expect(cardExpiry(cardDetails({ id: "x" }))).toBe("");
  });

  it("parses the expiry field once the library judges it valid", () => {
    expect(expiryValue("04/2032")).toEqual({ expMonth: 4, expYear: 2032 });
    expect(expiryValue("13/2032")).toBeNull();
    expect(expiryValue("04/20")).toBeNull();
  });

  it.each([
    { name: "no provider yet", provider: null, complete: allComplete, holder: "Riley Reader", message: "The secure card form is still loading." },
    { name: "incomplete details", provider: createFakeProvider(), complete: { ...allComplete, cardCvc: false }, holder: "Riley Reader", message: "Enter complete card details." },
    { name: "an empty name", provider: createFakeProvider(), complete: allComplete, holder: "  ", message: "Enter the cardholder name." },
    { name: "a refused card", provider: createFakeProvider({ token: { error: { message: "Your card was declined." } } }), complete: allComplete, holder: "Riley Reader", message: "Your card was declined." },
    { name: "a refusal without words", provider: createFakeProvider({ token: { error: {} } }), complete: allComplete, holder: "Riley Reader", message: "Unable to verify this card." },
    { name: "no token id", provider: createFakeProvider({ token: { token: null } }), complete: allComplete, holder: "Riley Reader", message: "Unable to verify this card." },
  ])("makes no token with $name", async ({ provider, complete, holder, message }) => {
    const field = provider?.elements().create("cardNumber", { style: cardFieldStyle({}) }) ?? null;
    expect(await createCardToken(provider, field, complete, holder)).toEqual({ ok: false, message });
  });

  it("makes a token from the number field and the trimmed name", async () => {
    const provider = createFakeProvider();
    const field = provider.elements().create("cardNumber", { style: cardFieldStyle({}) });
    expect(await createCardToken(provider, field, allComplete, " Riley Reader ")).toEqual({ ok: true, cardToken: { token: "tok_fake", service: "STRIPE" } });
    expect(provider.calls.createToken).toEqual([{ name: "Riley Reader" }]);
  });

  it("gives the provider's fields the theme's colours in RGB, with defaults", () => {
    expect(hslToRgb("hsl(210, 50%, 40%)")).toBe("rgb(51, 102, 153)");
    expect(hslToRgb("hsl(0, 0%, 100%)")).toBe("rgb(255, 255, 255)");
    expect(hslToRgb("#123456")).toBe("#123456");
    expect(cardFieldStyle({ text: "hsl(0, 100%, 50%)" })).toEqual({
      base: { color: "rgb(255, 0, 0)", fontFamily: "inherit", fontSize: "17px", lineHeight: "24px", "::placeholder": { color: "#777777" } },
      invalid: { color: "#d32f2f" },
    });
  });
});

describe("the provider source", () => {
  const config = (live: string, test: string) =>
    ({ apiEndpoint: "https://api.example.test/graphql", stripe: { publishableKey: test }, environments: { production: { stripe: { publishableKey: live } } } }) as never;

  it("loads the remote script only for a configured key, else asks the service host", () => {
    expect(providerSource("production", config("pk_live_1", "pk_test_1"))).toEqual({ kind: "script", publishableKey: "pk_live_1" });
    expect(providerSource("staging", config("pk_live_1", "pk_test_1"))).toEqual({ kind: "script", publishableKey: "pk_test_1" });
    expect(providerSource("production", config("", ""))).toEqual({ kind: "service", origin: "https://api.example.test" });
  });
});
