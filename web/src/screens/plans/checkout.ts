// The plan checkout round trip: the service makes the payment provider's address, the page follows it, and the
// provider sends the user back to the plans screen with the outcome.
import { SERVICE_PLANS, getServicePlan, type BillingInterval, type ServicePlanId } from "@/money";
import { sameOriginRedirect } from "@/routing/redirect";

const CHECKOUT_NO_URL = "Checkout did not return a URL";
const CHECKOUT_NOT_SECURE = "Checkout did not return a secure URL";

/** The address the service answered, only when it is an https address; anything else is refused. */
export function checkoutAddress(url: unknown): string {
  if (typeof url !== "string" || url === "") throw new Error(CHECKOUT_NO_URL);
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    throw new Error(CHECKOUT_NOT_SECURE);
  }
  if (parsed.protocol !== "https:") throw new Error(CHECKOUT_NOT_SECURE);
  return parsed.href;
}

const PLANS_PATH = "/plans";

/** Where a finished checkout leaves the user: the `redirect` parameter when it stays on this origin, else the plans. */
export function checkoutReturnPath(redirect: string | undefined): string {
  return sameOriginRedirect(redirect, PLANS_PATH);
}

/** A query parameter's value; an array counts by its first element. */
export function firstParam(value: string | string[] | undefined): string | undefined {
  return Array.isArray(value) ? value[0] : value;
}

/** The self-serve plan of a tier and period, as the Professional and Team cards sell it. */
export function planFor(tier: "professional" | "team", period: BillingInterval): ServicePlanId {
  return `${tier === "professional" ? "pro" : "team"}_${period}`;
}

export function subscribeAnalytics(planId: ServicePlanId): Record<string, unknown> {
  const plan = SERVICE_PLANS[planId];
  return { plan: plan.tier, billing_period: plan.interval, subscription_id: plan.id, currency: "USD", value: plan.billingAmount };
}

const PURCHASE_STORAGE_PREFIX = "velkora:purchase:";

export interface PurchasedSubscription {
  id: string;
  status: string;
  vendorId: string;
}

export interface PurchaseLedger {
  /** Ids this page already recorded. */
  recorded: Set<string>;
  storage: Pick<Storage, "getItem" | "setItem"> | null;
  track: (name: string, parameters: Record<string, unknown>) => boolean;
}

function storedPurchase(storage: PurchaseLedger["storage"], id: string): boolean {
  try {
    const value = storage?.getItem(`${PURCHASE_STORAGE_PREFIX}${id}`);
    return value !== null && value !== undefined;
  } catch {
    return false;
  }
}

/** Sends the analytics "purchase" of an active plan subscription, at most once per subscription id. */
export function recordPurchase(subscription: PurchasedSubscription, ledger: PurchaseLedger): boolean {
  const plan = getServicePlan(subscription.vendorId);
  if (subscription.status !== "ACTIVE" || plan === null || !plan.selfServe) return false;
  if (ledger.recorded.has(subscription.id) || storedPurchase(ledger.storage, subscription.id)) return false;
  const accepted = ledger.track("purchase", {
    transaction_id: subscription.id,
    plan: plan.tier,
    billing_period: plan.interval,
    subscription_id: plan.id,
    currency: "USD",
    value: plan.billingAmount,
    items: [{ item_id: plan.id, item_name: `${plan.name} ${plan.interval}`, item_category: "subscription", price: plan.billingAmount, quantity: 1 }],
  });
  if (!accepted) return false;
  ledger.recorded.add(subscription.id);
  try {
    ledger.storage?.setItem(`${PURCHASE_STORAGE_PREFIX}${subscription.id}`, "tracked");
  } catch {
    // The in-memory mark still keeps this page from sending it twice.
  }
  return true;
}
