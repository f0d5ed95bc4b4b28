import type { CardFieldChange, PaymentProviderObject, ProviderCardField, ProviderError } from "./provider/types";

// A local stand-in of the provider's browser object for the unit tests: fields that report what the test says,
// and scripted token and next-action answers.

export interface FakeProviderScript {
  token?: { token?: { id?: string } | null; error?: ProviderError | null };
  nextAction?: { paymentIntent?: { status?: string } | null; error?: ProviderError | null };
}

export interface FakeProvider extends PaymentProviderObject {
  calls: { createToken: { name: string }[]; handleNextAction: string[] };
  /** Makes every field report this change. */
  report(kind: string, change: CardFieldChange): void;
}

export function createFakeProvider(script: FakeProviderScript = {}): FakeProvider {
  const listeners = new Map<string, ((change: CardFieldChange) => void)[]>();
  const calls: FakeProvider["calls"] = { createToken: [], handleNextAction: [] };
  return {
    calls,
    report(kind, change) {
      for (const listener of listeners.get(kind) ?? []) listener(change);
    },
    elements: () => ({
      create(kind) {
        const field: ProviderCardField = {
          mount(element) {
            element.setAttribute("data-field", kind);
          },
          on(event: string, handler: (change: CardFieldChange) => void) {
            if (event === "change") listeners.set(kind, [...(listeners.get(kind) ?? []), handler]);
            return field;
          },
          destroy() {
            listeners.delete(kind);
          },
        };
        return field;
      },
    }),
    async createToken(_field, data) {
      calls.createToken.push(data);
      return script.token ?? { token: { id: "tok_fake" } };
    },
    async handleNextAction({ clientSecret }) {
      calls.handleNextAction.push(clientSecret);
      return script.nextAction ?? { paymentIntent: { status: "succeeded" } };
    },
  };
}
