import { getTierPrice } from "@/money";
import { __ } from "@/i18n/localisation";
import type { PaymentProviderObject } from "./provider/types";

// From a charge the service answered to a paid block: the status machine, the provider's next action and the
// messages a reader sees.

export interface ChargeRecord {
  id: string;
  status?: string | null;
  clientSecret?: string | null;
  serviceRefundId?: string | null;
  deleted?: string | null;
}

export type PaymentOutcome = { paid: true; chargeId: string } | { paid: false; message: string };

const failed = (message: string): PaymentOutcome => ({ paid: false, message });

/** The provider status without its "payment_intent." prefix, in lower case. */
export function chargeStatus(status: string | null | undefined): string {
  return (status ?? "").replace(/^payment_intent\./i, "").toLowerCase();
}

/**
 * Whether a charge kept on this device still stands as paid by the service's current copy: succeeded, neither
 * refunded nor deleted. Without an answer (no connection) the kept charge counts, so it is never sold twice.
 */
export function keptChargeStands(current: ChargeRecord | null | undefined, answered: boolean): boolean {
  if (!answered) return true;
  return !!current && chargeStatus(current.status) === "succeeded" && !current.serviceRefundId && !current.deleted;
}

/** Whether the charge is paid, after the provider's next action when it asks for one. */
export async function settleCharge(charge: ChargeRecord | null | undefined, loadProvider: () => Promise<PaymentProviderObject | null>): Promise<PaymentOutcome> {
  if (!charge) return failed(__("The payment could not be verified."));
  const status = chargeStatus(charge.status);
  if (status === "succeeded") return { paid: true, chargeId: charge.id };
  if (status !== "requires_action" || !charge.clientSecret) return failed(__("The payment was not completed. Please try again."));
  const provider = await loadProvider().catch(() => null);
  if (!provider) return failed(__("Stripe could not be loaded."));
  const { paymentIntent, error } = await provider.handleNextAction({ clientSecret: charge.clientSecret });
  if (error) return failed(error.localizedMessage || error.message || __("The payment could not be authenticated."));
  if (chargeStatus(paymentIntent?.status) !== "succeeded") return failed(__("The payment was not completed. Please try again."));
  return { paid: true, chargeId: charge.id };
}

/** The tier's amount in the currency, else its USD amount, else none. */
export function paymentAmount(price: string | null | undefined, currency: string): number | null {
  if (!price) return null;
  return getTierPrice(price, currency) ?? getTierPrice(price, "USD");
}

/** The amount as US English writes the currency, or the amount, a space and the code when the code is not one. */
export function formatPaymentAmount(amount: number, currency: string): string {
  try {
    return new Intl.NumberFormat("en-US", { style: "currency", currency }).format(amount);
  } catch {
    return `${amount} ${currency}`;
  }
}

/** Tries the store up to `attempts` times; a paid charge must not be sold again because one write failed. */
export async function storeWithRetry(store: () => Promise<boolean>, attempts = 3, pause = (ms: number) => new Promise((done) => setTimeout(done, ms))): Promise<boolean> {
  for (let attempt = 1; attempt <= attempts; attempt++) {
    if (await store()) return true;
    if (attempt < attempts) await pause(1000 * attempt);
  }
  return false;
}
