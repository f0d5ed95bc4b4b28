import { Check, Clock, Landmark, X } from "lucide-react";
import type { ComponentType } from "react";
import { fromMinorUnits } from "@/money";
import { __ } from "@/i18n/localisation";

// What the payout screens read of a payout account and of the provider's payouts.

type Icon = ComponentType<{ size?: number; color?: string }>;

interface PayoutStatusEntry {
  name: () => string;
  icon: Icon;
  color: "green" | "yellow" | "red";
}

export interface PayoutService {
  icon: Icon;
  name: () => string;
  description: () => string;
  callToAction: () => string;
  statuses: Record<string, PayoutStatusEntry>;
}

export const PAYOUT_SERVICES: Record<"STRIPE", PayoutService> = {
  STRIPE: {
    icon: Landmark,
    name: () => __("Stripe"),
    description: () => __("Log into Stripe and securely add your payout account"),
    callToAction: () => __("Continue to Stripe"),
    statuses: {
      paid: { name: () => __("Paid"), icon: Check, color: "green" },
      pending: { name: () => __("Pending"), icon: Clock, color: "yellow" },
      in_transit: { name: () => __("In transit"), icon: Clock, color: "yellow" },
      canceled: { name: () => __("Canceled"), icon: X, color: "red" },
      failed: { name: () => __("Failed"), icon: X, color: "red" },
    },
  },
};

export interface PayoutNode {
  id: string;
  userId?: string | null;
  currency?: string | null;
  defaultForCurrency?: boolean | null;
  service?: string | null;
  serviceAccountId?: string | null;
  accountLink?: string | null;
  serviceData?: unknown;
  serviceBalance?: unknown;
  servicePayouts?: unknown;
}

export type PayoutState = "wait" | "verify" | "complete" | "incomplete";

export interface MoneyAmount {
  /** In the currency's ordinary units. */
  amount: number;
  currency: string;
}

export interface ProviderPayout extends MoneyAmount {
  id: string;
  status: string;
  /** Unix seconds. */
  created: number | null;
}

const record = (value: unknown): Record<string, unknown> => (typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

export function payoutFlags(account: PayoutNode) {
  const data = record(account.serviceData);
  const requirements = record(data.requirements);
  const schedule = record(record(record(data.settings).payouts).schedule);
  return {
    chargesEnabled: data.chargesEnabled === true,
    payoutsEnabled: data.payoutsEnabled === true,
    disabledReason: typeof requirements.disabledReason === "string" ? requirements.disabledReason : null,
    pastDue: list(requirements.pastDue),
    delayDays: typeof schedule.delayDays === "number" ? schedule.delayDays : null,
    interval: typeof schedule.interval === "string" ? schedule.interval : null,
  };
}

export function payoutState(account: PayoutNode): PayoutState {
  const flags = payoutFlags(account);
  if (flags.disabledReason === "requirements.pending_verification") return "wait";
  if (flags.pastDue.length > 0) return "verify";
  return flags.chargesEnabled && flags.payoutsEnabled ? "complete" : "incomplete";
}

/** A provider amount (in the currency's smallest unit) in ordinary units, its currency code upper case. */
function moneyOf(entry: Record<string, unknown>): MoneyAmount | null {
  if (typeof entry.amount !== "number" || typeof entry.currency !== "string") return null;
  const currency = entry.currency.toUpperCase();
  return { amount: fromMinorUnits(entry.amount, currency), currency };
}

export function payoutBalances(account: PayoutNode): { available: MoneyAmount[]; pending: MoneyAmount[] } {
  const balance = record(account.serviceBalance);
  const amounts = (value: unknown) => list(value).flatMap((entry) => moneyOf(record(entry)) ?? []);
  return { available: amounts(balance.available), pending: amounts(balance.pending) };
}

export function providerPayouts(account: PayoutNode): ProviderPayout[] {
  return list(record(account.servicePayouts).data).flatMap((entry) => {
    const item = record(entry);
    const money = moneyOf(item);
    if (!money || typeof item.id !== "string") return [];
    return [{ ...money, id: item.id, status: String(item.status ?? ""), created: typeof item.created === "number" ? item.created : null }];
  });
}

/** "days", "months" or "years" for the schedule's interval. */
export function scheduleUnit(interval: string | null): string {
  if (interval === "monthly") return __("months");
  if (interval === "yearly") return __("years");
  return __("days");
}

/** The provider's page for an account: its address with the account id in the query. */
export function accountPageUrl(base: string, serviceAccountId: string | null | undefined): string {
  const url = new URL(base);
  if (serviceAccountId) url.searchParams.set("account_id", serviceAccountId);
  return url.toString();
}
