import cardValidator from "card-validator";
import { __ } from "@/i18n";
import type { CardFieldChange, CardFieldKind, CardFieldStyle, PaymentProviderObject, ProviderCardField, ProviderError } from "./types";
import { errorMessage } from "@/feedback/errorText";

// The service's own test provider, used by builds that carry no publishable key: the card fields are plain inputs
// and tokens and next actions are asked of the service host, so no remote script enters the window.

const FIELDS: Record<CardFieldKind, { placeholder: string; autoComplete: string; check(value: string): { isValid: boolean; isPotentiallyValid: boolean }; error: () => string }> = {
  cardNumber: { placeholder: "1234 1234 1234 1234", autoComplete: "cc-number", check: (value) => cardValidator.number(value), error: () => __("Your card number is invalid.") },
  cardExpiry: { placeholder: "MM / YY", autoComplete: "cc-exp", check: (value) => cardValidator.expirationDate(value), error: () => __("Your card's expiration date is invalid.") },
  cardCvc: { placeholder: "CVC", autoComplete: "cc-csc", check: (value) => cardValidator.cvv(value, [3, 4]), error: () => __("Your card's security code is invalid.") },
};

type Handler = (change: CardFieldChange) => void;

const digitsOf = (text: string) => text.replace(/\D/g, "");

/** A card number in the groups its brand prints (4 4 4 4 by default, 4 6 5 for some), cut at its longest length. */
export function formatCardNumber(text: string): string {
  const { card } = cardValidator.number(digitsOf(text));
  const gaps = card?.gaps ?? [4, 8, 12];
  const digits = digitsOf(text).slice(0, Math.max(...(card?.lengths ?? [16, 19])));
  // Numbers grouped in fours go on in fours past the brand's last gap (a 19-digit number).
  const fours = gaps.every((gap) => gap % 4 === 0);
  const gapAt = (at: number) => gaps.includes(at) || (fours && at > Math.max(...gaps) && at % 4 === 0);
  return Array.from(digits, (digit, at) => (gapAt(at) ? ` ${digit}` : digit)).join("");
}

/** An expiry as "MM / YY": a first digit above 1 is a month of its own; the separator comes with the year. */
export function formatCardExpiry(text: string): string {
  let digits = digitsOf(text);
  if (/^[2-9]/.test(digits)) digits = `0${digits}`;
  digits = digits.slice(0, 4);
  return digits.length > 2 ? `${digits.slice(0, 2)} / ${digits.slice(2)}` : digits;
}

const FORMATS: Partial<Record<CardFieldKind, (text: string) => string>> = { cardNumber: formatCardNumber, cardExpiry: formatCardExpiry };

/** Formats the field's text while it is typed, keeping the caret after the same digits. */
function reformat(input: HTMLInputElement, format: (text: string) => string): void {
  const caret = input.selectionStart ?? input.value.length;
  const digitsBefore = digitsOf(input.value.slice(0, caret)).length;
  const formatted = format(input.value);
  if (formatted === input.value) return;
  input.value = formatted;
  let at = 0;
  for (let seen = 0; at < formatted.length && seen < digitsBefore; at++) if (/\d/.test(formatted[at]!)) seen++;
  input.setSelectionRange(at, at);
}

class InputField implements ProviderCardField {
  readonly input: HTMLInputElement;
  readonly #handlers = new Map<string, Handler[]>();

  constructor(readonly kind: CardFieldKind, style: CardFieldStyle) {
    const spec = FIELDS[kind];
    const input = document.createElement("input");
    input.type = "text";
    input.inputMode = "numeric";
    input.placeholder = spec.placeholder;
    input.setAttribute("autocomplete", spec.autoComplete);
    input.setAttribute("data-testid", `CardField.${kind}`);
    Object.assign(input.style, { width: "100%", border: "0", outline: "none", background: "transparent", color: style.base.color, font: style.base.fontFamily, fontSize: style.base.fontSize, lineHeight: style.base.lineHeight });
    const format = FORMATS[kind];
    input.addEventListener("input", () => {
      if (format) reformat(input, format);
      this.#emit("change", this.#change());
    });
    input.addEventListener("focus", () => this.#emit("focus", this.#change()));
    input.addEventListener("blur", () => this.#emit("blur", this.#change()));
    this.input = input;
  }

  #change(): CardFieldChange {
    const value = this.input.value.trim();
    const verdict = FIELDS[this.kind].check(value);
    return { complete: verdict.isValid, empty: value === "", ...(verdict.isPotentiallyValid ? {} : { error: { message: FIELDS[this.kind].error() } }) };
  }

  #emit(event: string, change: CardFieldChange): void {
    for (const handler of this.#handlers.get(event) ?? []) handler(change);
  }

  mount(element: HTMLElement): void {
    element.replaceChildren(this.input);
    queueMicrotask(() => this.#emit("ready", this.#change()));
  }

  on(event: string, handler: Handler | (() => void)): this {
    this.#handlers.set(event, [...(this.#handlers.get(event) ?? []), handler as Handler]);
    return this;
  }

  destroy(): void {
    this.input.remove();
    this.#handlers.clear();
  }
}

async function post<T>(url: string, body: unknown): Promise<T & { error?: ProviderError }> {
  try {
    const response = await fetch(url, { method: "POST", headers: { "content-type": "application/json" }, body: JSON.stringify(body) });
    return (await response.json()) as T & { error?: ProviderError };
  } catch (error) {
    return { error: { message: errorMessage(error) ?? undefined } } as T & { error?: ProviderError };
  }
}

/** The service host's provider endpoints behind the provider's object shape. */
export function createServiceCardProvider(serviceOrigin: string): PaymentProviderObject {
  const fields = new Set<InputField>();
  const valueOf = (kind: CardFieldKind) => [...fields].find((field) => field.kind === kind)?.input.value ?? "";
  return {
    elements: () => ({
      create(kind, { style }) {
        const field = new InputField(kind, style);
        fields.add(field);
        return field;
      },
    }),
    async createToken(_field, { name }) {
      const expiry = cardValidator.expirationDate(valueOf("cardExpiry"));
      const year = Number(expiry.year);
      const answer = await post<{ id?: string }>(`${serviceOrigin}/provider/tokens`, {
        number: digitsOf(valueOf("cardNumber")),
        expMonth: Number(expiry.month),
        expYear: year < 100 ? 2000 + year : year,
        cvc: valueOf("cardCvc"),
        name,
      });
      return answer.error ? { error: answer.error } : { token: { id: answer.id } };
    },
    async handleNextAction({ clientSecret }) {
      const answer = await post<{ paymentIntent?: { status?: string } }>(`${serviceOrigin}/provider/next-actions`, { clientSecret });
      return answer.error ? { error: answer.error } : { paymentIntent: answer.paymentIntent };
    },
  };
}
