import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { createStore } from "jotai";
import { beforeEach, describe, expect, it } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { currencyAtom } from "@/data/storage/settingsCells";
import { ViewerSubscriptionsScreen } from "./ViewerSubscriptionsScreen";

const vendor = (id: string, subscriptionPrice: string | null, subscriptionInterval: string) => ({ __typename: "User", id, name: id, username: id, avatar: null, subscriptionPrice, subscriptionInterval });

const membership = (id: string, service: string, status: string, creator: ReturnType<typeof vendor> | string) => ({
  __typename: "Membership",
  id,
  vendorId: typeof creator === "string" ? creator : creator.id,
  subscriberId: "u1",
  service,
  serviceSubscriptionId: null,
  status,
  serviceData: null,
  created: null,
  deleted: null,
  // A plan of the service itself has no vendor account.
  vendor: typeof creator === "string" ? null : creator,
});

const SUBSCRIPTIONS = [
  membership("m1", "STRIPE", "ACTIVE", vendor("ana", "tier_5", "MONTH")),
  membership("m2", "STRIPE", "CANCELED", vendor("bea", null, "MONTH")),
  membership("m3", "APPLE", "ACTIVE", vendor("cai", "tier_1", "YEAR")),
  membership("m4", "GOOGLE", "ACTIVE", vendor("dov", "tier_3", "WEEK")),
  membership("m6", "STRIPE", "ACTIVE", "pro_yearly"),
];

function script(sent: { deleted: unknown[]; created: unknown[] }) {
  return {
    ViewerSubscriptionsList: () => ({
      viewer: { __typename: "User", id: "u1", subscriptions: { __typename: "MembershipConnection", nodes: SUBSCRIPTIONS, pageInfo: { hasPreviousPage: false, hasNextPage: false } } },
    }),
    DeleteSubscription: ({ input }: Record<string, unknown>) => (sent.deleted.push(input), { deleteSubscription: [{ ...SUBSCRIPTIONS[0], status: "CANCELED" }] }),
    CreateSubscription: ({ input }: Record<string, unknown>) => (sent.created.push(input), { createSubscription: [{ ...SUBSCRIPTIONS[1], id: "m5", status: "ACTIVE" }] }),
  };
}

const row = (vendorId: string) => screen.getByTestId(`ViewerSubscriptionsScreen.UserItem:${vendorId}`);

describe("the viewer's subscriptions", () => {
  // The chosen currency is kept in local storage.
  beforeEach(() => window.localStorage.clear());

  it.each([
    ["ana", "€5.99/Month", "Cancel subscription", null],
    ["bea", "Free/Month", "Subscribe again", null],
    ["cai", "€0.99/Year", null, "Your subscription is managed by the iOS App Store. Manage your subscriptions via your iOS app."],
    ["dov", "€2.99/Week", null, "Your subscription is managed by the Google Play Store. Manage your subscriptions via your Android app."],
    ["pro_yearly", "Professional plan$180/Year", "Cancel subscription", null],
  ])("%s (chosen currency EUR): the price %s, the action %s and the store's note %s", async (vendorId, price, action, note) => {
    const store = createStore();
    store.set(currencyAtom, "EUR");
    renderShell(<ViewerSubscriptionsScreen />, { signedIn: true, store, script: script({ deleted: [], created: [] }) });
    await screen.findByTestId(`ViewerSubscriptionsScreen.UserItem:${vendorId}`);
    expect(row(vendorId).textContent).toContain(price);
    const buttons = within(row(vendorId)).queryAllByRole("button").map((button) => button.textContent);
    expect(buttons).toEqual(action ? [action] : []);
    if (note) expect(row(vendorId).textContent).toContain(note);
    else expect(row(vendorId).textContent).not.toContain("Manage your subscriptions");
  });

  it("shows prices in USD while no currency is chosen, cancels at once without asking, and subscribes again through the same service", async () => {
    const sent = { deleted: [] as unknown[], created: [] as unknown[] };
    renderShell(<ViewerSubscriptionsScreen />, { signedIn: true, script: script(sent) });
    expect((await screen.findByTestId("ViewerSubscriptionsScreen.UserItem:ana")).textContent).toContain("$4.99/Month");
    fireEvent.click(screen.getByTestId("ViewerSubscriptionsScreen.Cancel:ana"));
    await waitFor(() => expect(sent.deleted).toEqual([[{ id: "m1" }]]));
    fireEvent.click(screen.getByTestId("ViewerSubscriptionsScreen.SubscribeAgain:bea"));
    await waitFor(() => expect(sent.created).toEqual([[{ vendorId: "bea", service: "STRIPE" }]]));
  });
});
