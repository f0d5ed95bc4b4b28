// The part of the payment provider's browser object that the application uses: embedded card fields, tokens made
// from them, and the next action of a payment. The provider's own script and the service's test provider both
// answer to this shape, and so does the fake of the unit tests.

export type CardFieldKind = "cardNumber" | "cardExpiry" | "cardCvc";

export interface ProviderError {
  message?: string;
  localizedMessage?: string;
}

export interface CardFieldChange {
  complete: boolean;
  empty: boolean;
  error?: ProviderError;
}

export interface CardFieldStyle {
  base: { color: string; fontFamily: string; fontSize: string; lineHeight: string; "::placeholder": { color: string } };
  invalid: { color: string };
}

export interface ProviderCardField {
  mount(element: HTMLElement): void;
  on(event: "change", handler: (change: CardFieldChange) => void): unknown;
  on(event: "ready" | "focus" | "blur", handler: () => void): unknown;
  destroy(): void;
}

export interface ProviderElements {
  create(kind: CardFieldKind, options: { style: CardFieldStyle }): ProviderCardField;
}

export interface PaymentProviderObject {
  elements(): ProviderElements;
  createToken(field: ProviderCardField, data: { name: string }): Promise<{ token?: { id?: string } | null; error?: ProviderError | null }>;
  handleNextAction(options: { clientSecret: string }): Promise<{ paymentIntent?: { status?: string } | null; error?: ProviderError | null }>;
}
