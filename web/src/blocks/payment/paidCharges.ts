import { asyncStorage } from "@/data/storage/storageAdapters";

// A charge the service reported as succeeded, kept on this device until the reader's payment is stored: a reload
// while the store is still running, or after it kept failing, shows the block paid and stores it again instead of
// offering "Buy" a second time.

export interface PaidCharge {
  chargeId: string;
  /** The purchase result the payment is stored with. */
  cardId: string;
}

const storage = asyncStorage<unknown>();

/** Where one reader's paid charge for one block is kept; null while any of the three is unknown. */
export function paidChargeKey(userId: string | null | undefined, docId: string | null | undefined, componentId: string | null | undefined): string | null {
  return userId && docId && componentId ? `velkora.paidCharge:${userId}:${docId}:${componentId}` : null;
}

export function readPaidCharge(key: string): PaidCharge | null {
  const value = storage.getItem(key, null) as Partial<PaidCharge> | null;
  return value && typeof value.chargeId === "string" && typeof value.cardId === "string" ? { chargeId: value.chargeId, cardId: value.cardId } : null;
}

export function keepPaidCharge(key: string, charge: PaidCharge): void {
  storage.setItem(key, charge);
}

export function forgetPaidCharge(key: string): void {
  storage.removeItem(key);
}
