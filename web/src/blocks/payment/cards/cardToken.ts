import cardValidator from "card-validator";
import { __ } from "@/i18n/localisation";
import type { PaymentProviderObject, ProviderCardField } from "../provider/types";

// Turning the provider's card fields and a name into the card token `CreateCard` takes.

export interface CardToken {
  token: string;
  service: "STRIPE";
}

export interface CardFieldsState {
  cardNumber: boolean;
  cardExpiry: boolean;
  cardCvc: boolean;
}

export type CardTokenResult = { ok: true; cardToken: CardToken } | { ok: false; message: string };

const isCardholderNameValid = (name: string) => cardValidator.cardholderName(name).isValid;

export function cardDetailsComplete(complete: CardFieldsState, name: string): boolean {
  return complete.cardNumber && complete.cardExpiry && complete.cardCvc && isCardholderNameValid(name);
}

/** The token for the card the fields hold, or the message that says why there is none. */
export async function createCardToken(
  provider: PaymentProviderObject | null,
  numberField: ProviderCardField | null,
  complete: CardFieldsState,
  name: string,
): Promise<CardTokenResult> {
  if (!provider || !numberField) return { ok: false, message: __("The secure card form is still loading.") };
  if (!complete.cardNumber || !complete.cardExpiry || !complete.cardCvc) return { ok: false, message: __("Enter complete card details.") };
  if (!isCardholderNameValid(name)) return { ok: false, message: __("Enter the cardholder name.") };
  const { token, error } = await provider.createToken(numberField, { name: name.trim() });
  if (error) return { ok: false, message: error.message || __("Unable to verify this card.") };
  if (!token?.id) return { ok: false, message: __("Unable to verify this card.") };
  return { ok: true, cardToken: { token: token.id, service: "STRIPE" } };
}

/** "MM/YYYY" as month and year, when the card library judges it valid. */
export function expiryValue(text: string): { expMonth: number; expYear: number } | null {
  if (!cardValidator.expirationDate(text).isValid || text.length < 7) return null;
  return { expMonth: Number(text.slice(0, 2)), expYear: Number(text.slice(3, 7)) };
}

export const expiryPotentiallyValid = (text: string) => cardValidator.expirationDate(text).isPotentiallyValid;
