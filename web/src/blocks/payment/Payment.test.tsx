import { ApolloProvider, gql, useQuery, type ApolloClient } from "@apollo/client";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createStore, Provider as StateProvider } from "jotai";
import { describe, expect, it } from "vitest";
import { accessTokenAtom } from "@/data/session/clientSession";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { Toast } from "@/feedback/Toast";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { createFakeProvider, type FakeProviderScript } from "./fakeProvider";
import { PaymentProviderOverride } from "./provider/paymentProvider";

const ShopDoc = gql`
  query ShopDoc {
    node(id: "d1") {
      ... on Doc {
        id
        viewerInteractions {
          nodes {
            id
            docId
            componentId
            content
            userId
            private
            created
          }
        }
      }
    }
  }
`;

const TEXT = `<Payment id="guide" label="Field guide" price="tier_3" currency="USD" />`;
const card = { __typename: "Card", id: "card_1", userId: "u1", serviceCardId: "card_svc_1", serviceData: { brand: "Visa", last4: "4242", name: "Riley", expMonth: 3, expYear: 2031 } };

interface ShopOptions {
  charge?: Record<string, unknown> | null;
  provider?: FakeProviderScript;
  stored?: boolean;
  storeFailures?: number;
  /** The service's current copy of a charge, when it is asked for one. */
  current?: Record<string, unknown>;
}

function shop({ charge = { status: "payment_intent.succeeded", clientSecret: null }, provider: script = {}, stored = false, storeFailures = 0, current }: ShopOptions = {}) {
  const sent: Array<[string, unknown]> = [];
  let failures = storeFailures;
  const interactions = stored ? [{ __typename: "Interaction", id: "i0", docId: "d1", componentId: "guide", content: { cardId: "card_svc_1" }, userId: "u1", private: true, created: new Date().toISOString() }] : [];
  const scripted = createScriptedClient({
    ShopDoc: () => ({ node: { __typename: "Doc", id: "d1", viewerInteractions: { __typename: "InteractionConnection", nodes: interactions } } }),
    ViewerCards: () => ({ viewer: { __typename: "User", id: "u1", cards: { __typename: "CardConnection", nodes: [card], pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false } } } }),
    CreateCharge: ({ input }) => {
      sent.push(["charge", input]);
      const [request] = input as Array<{ id: string }>;
      return { createCharge: charge ? [{ __typename: "Charge", id: request.id, docId: "d1", userId: "u1", service: "STRIPE", servicePaymentId: "pi_1", serviceRefundId: null, amount: null, currency: null, created: null, deleted: null, ...charge }] : [] };
    },
    ...(current
      ? {
          Charge: ({ chargeId }: Record<string, unknown>) => ({
            node: { __typename: "Charge", id: chargeId, docId: "d1", userId: "u1", service: "STRIPE", servicePaymentId: "pi_1", serviceRefundId: null, amount: null, currency: null, clientSecret: null, created: null, deleted: null, ...current },
          }),
        }
      : {}),
    CreateInteraction: ({ input }) => {
      sent.push(["store", input]);
      if (failures-- > 0) throw new Error("Service unavailable");
      const [record] = input as Array<{ componentId: string; content: unknown }>;
      return { createInteraction: [{ __typename: "Interaction", id: `i${sent.length}`, docId: "d1", userId: "u1", private: true, created: new Date().toISOString(), ...record }] };
    },
  });
  const provider = createFakeProvider(script);
  const store = createStore();
  store.set(accessTokenAtom, { session: true, sub: "u1" });
  render(
    <StateProvider store={store}>
      <ApolloProvider client={scripted.client as ApolloClient<never>}>
        <NextTamaguiProvider>
          <PaymentProviderOverride provider={provider}>
            <ShopDocument />
          </PaymentProviderOverride>
          <Toast />
        </NextTamaguiProvider>
      </ApolloProvider>
    </StateProvider>,
  );
  return { sent, provider };
}

function ShopDocument() {
  const { data } = useQuery<{ node: MdxDocumentRecord }>(ShopDoc, { fetchPolicy: "cache-and-network" });
  return data ? <MdxDocument doc={data.node}>{TEXT}</MdxDocument> : null;
}

const buy = async () => fireEvent.click(await screen.findByTestId("Buy.Button:tier_3"));

describe("the Payment block", () => {
  it("charges the chosen saved card with a fresh ULID and shows the charge paid once the service says succeeded", async () => {
    const { sent, provider } = shop();
    await buy();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    const [, charge] = sent[0] as [string, Array<Record<string, unknown>>];
    expect(charge).toEqual([{ id: expect.stringMatching(/^[0-9A-HJKMNP-TV-Z]{26}$/), docId: "d1", componentId: "guide", action: "CHARGE", service: "STRIPE", cardId: "card_svc_1" }]);
    await waitFor(() => expect(sent[1]).toEqual(["store", [{ docId: "d1", componentId: "guide", content: { cardId: "card_svc_1" } }]]));
    expect(provider.calls.handleNextAction).toEqual([]);
  });

  it("takes the provider's next action when the charge asks for one", async () => {
    const { provider } = shop({ charge: { status: "requires_action", clientSecret: "pi_1_secret_x" } });
    await buy();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    expect(provider.calls.handleNextAction).toEqual(["pi_1_secret_x"]);
  });

  it.each([
    { name: "no charge comes back", options: { charge: null }, message: "The payment could not be verified." },
    { name: "the next action is refused", options: { charge: { status: "requires_action", clientSecret: "s" }, provider: { nextAction: { error: {} } } }, message: "The payment could not be authenticated." },
    { name: "the payment stays open", options: { charge: { status: "requires_action", clientSecret: "s" }, provider: { nextAction: { paymentIntent: { status: "requires_payment_method" } } } }, message: "The payment was not completed. Please try again." },
    { name: "the charge failed", options: { charge: { status: "payment_intent.payment_failed" } }, message: "The payment was not completed. Please try again." },
  ])("says so when $name, stores nothing and offers Buy again", async ({ options, message }) => {
    const { sent } = shop(options);
    await buy();
    expect(await screen.findByText(message)).toBeTruthy();
    expect(screen.queryByTestId("Payment.Paid")).toBeNull();
    expect(screen.getByTestId("Buy.Button:tier_3")).toBeTruthy();
    expect(sent.filter(([kind]) => kind === "store")).toEqual([]);
  });

  it("stays paid when storing the payment fails, and tries the store again", async () => {
    const { sent } = shop({ storeFailures: 1 });
    await buy();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    await waitFor(() => expect(sent.filter(([kind]) => kind === "store")).toHaveLength(2), { timeout: 4000 });
    expect(screen.queryByTestId("Buy.Button:tier_3")).toBeNull();
  });

  it("after a reload while its payment was still being stored, shows the charge paid, stores it and then forgets it", async () => {
    const first = shop({ storeFailures: 3 });
    await buy();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    await waitFor(() => expect(first.sent.filter(([kind]) => kind === "store")).toHaveLength(3), { timeout: 8000 });
    cleanup();

    const reloaded = shop();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    expect(screen.queryByTestId("Buy.Button:tier_3")).toBeNull();
    await waitFor(() => expect(reloaded.sent).toEqual([["store", [{ docId: "d1", componentId: "guide", content: { cardId: "card_svc_1" } }]]]));
    await waitFor(() => expect(Object.keys(localStorage).filter((key) => key.startsWith("velkora.paidCharge:"))).toEqual([]));
  });

  it("offers Buy again after a reload when the service has refunded the charge kept on this device, and forgets it", async () => {
    const first = shop({ storeFailures: 3 });
    await buy();
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    await waitFor(() => expect(first.sent.filter(([kind]) => kind === "store")).toHaveLength(3), { timeout: 8000 });
    cleanup();

    const reloaded = shop({ current: { status: "payment_intent.succeeded", serviceRefundId: "re_1" } });
    expect(await screen.findByTestId("Buy.Button:tier_3")).toBeTruthy();
    expect(screen.queryByTestId("Payment.Paid")).toBeNull();
    await waitFor(() => expect(Object.keys(localStorage).filter((key) => key.startsWith("velkora.paidCharge:"))).toEqual([]));
    expect(reloaded.sent).toEqual([]);
  });

  it("starts paid when the reader's payment is stored", async () => {
    shop({ stored: true });
    expect(await screen.findByTestId("Payment.Paid")).toBeTruthy();
    expect(screen.queryByTestId("Buy.Button:tier_3")).toBeNull();
  });
});
