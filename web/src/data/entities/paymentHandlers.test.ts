import { gql } from "@apollo/client";
import { describe, expect, it } from "vitest";
import { createServiceCache } from "@/data/client/cache";
import { applyEntityChange } from "./entityChanges";
import { cardHandler, subscriptionHandler } from "./paymentHandlers";

const Cards = gql`
  query Cards($limit: Int) {
    viewer {
      id
      servicePlan
      cards(limit: $limit) {
        nodes {
          id
          userId
        }
      }
      subscriptions(limit: 20) {
        nodes {
          id
          vendorId
          status
        }
      }
    }
    ana: user(id: "ana") {
      id
      isSubscribed
    }
  }
`;

const card = (id: string) => ({ __typename: "Card", id, userId: "u1" });
const membership = (id: string, vendorId: string, status = "ACTIVE") => ({ __typename: "Membership", id, vendorId, status });

function seeded() {
  const cache = createServiceCache();
  for (const limit of [5, 20]) {
    cache.writeQuery({
      query: Cards,
      variables: { limit },
      data: {
        viewer: {
          __typename: "User",
          id: "u1",
          servicePlan: "pro_monthly",
          cards: { __typename: "CardConnection", nodes: [card("c1"), card("c2")] },
          subscriptions: { __typename: "MembershipConnection", nodes: [membership("m1", "pro_monthly"), membership("m2", "team_monthly"), membership("m3", "ana")] },
        },
        ana: { __typename: "User", id: "ana", isSubscribed: false },
      },
    });
  }
  const read = (limit: number) => cache.readQuery<{ viewer: { servicePlan: string | null; cards: { nodes: { id: string }[] } }; ana: { isSubscribed: boolean } }>({ query: Cards, variables: { limit } });
  return { cache, read };
}

describe("payment cache steps", () => {
  it("adds a new card to every cached card list of its owner and removes a deleted one from all of them", () => {
    const { cache, read } = seeded();
    // A mutation's answer is in the cache before its cache step runs.
    cache.writeFragment({ id: "Card:c3", fragment: gql`fragment NewCard on Card { id userId }`, data: card("c3") });
    applyEntityChange(cache, cardHandler, { mutationType: "CREATE", item: card("c3") });
    expect([read(5)?.viewer.cards.nodes.map((n) => n.id), read(20)?.viewer.cards.nodes.map((n) => n.id)]).toEqual([["c1", "c2", "c3"], ["c1", "c2", "c3"]]);
    applyEntityChange(cache, cardHandler, { mutationType: "DELETE", itemId: "c1" });
    expect([read(5)?.viewer.cards.nodes.map((n) => n.id), read(20)?.viewer.cards.nodes.map((n) => n.id)]).toEqual([["c2", "c3"], ["c2", "c3"]]);
  });

  it("marks the creator subscribed or not, and moves the viewer's plan to another active plan subscription", () => {
    const { cache, read } = seeded();
    applyEntityChange(cache, subscriptionHandler, { mutationType: "CREATE", item: membership("m4", "ana") });
    expect(read(20)?.ana.isSubscribed).toBe(true);
    applyEntityChange(cache, subscriptionHandler, { mutationType: "DELETE", itemId: "m3" });
    expect(read(20)?.ana.isSubscribed).toBe(false);
    applyEntityChange(cache, subscriptionHandler, { mutationType: "DELETE", itemId: "m1" });
    expect(read(20)?.viewer.servicePlan).toBe("team_monthly");
  });
});
