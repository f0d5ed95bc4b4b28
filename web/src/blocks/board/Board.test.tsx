import { ApolloProvider, type ApolloClient } from "@apollo/client";
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createStore, Provider as StateProvider } from "jotai";
import { describe, expect, it } from "vitest";
import { accessTokenAtom } from "@/data/session/clientSession";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { AlertRoot } from "@/feedback/Alert";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

type Card = { id: string; title: string; columnId: string; position: number };

const interaction = ({ id, ...card }: Card) => ({
  __typename: "Interaction",
  id,
  docId: "d1",
  componentId: "plan",
  userId: "owner",
  private: false,
  created: "2027-01-01T00:00:00Z",
  content: { kind: "boardItem", description: "", ...card },
});

/** A stand-in service with the board's cards, paged as the service pages them; `fail` refuses the next update. */
function boardService(cards: Card[], { owner = "owner", pages }: { owner?: string; pages?: (offset: number) => { nodes: Card[]; hasNextPage: boolean } } = {}) {
  const sent: unknown[] = [];
  const state = { fail: null as string | null };
  const service = createScriptedClient({
    ComponentAccess: () => ({ viewer: { __typename: "User", id: "u1" }, node: { __typename: "Doc", id: "d1", userId: owner, viewerCanManage: false } }),
    DocInteractionsByComponent: ({ offset, limit }) => {
      const page = pages ? pages(offset as number) : { nodes: cards.slice(offset as number, (offset as number) + (limit as number)), hasNextPage: (offset as number) + (limit as number) < cards.length };
      return { node: { __typename: "Doc", id: "d1", interactions: { __typename: "InteractionConnection", nodes: page.nodes.map(interaction), pageInfo: { hasPreviousPage: false, hasNextPage: page.hasNextPage } } } };
    },
    UpdateInteraction: ({ input }) => {
      sent.push(input);
      if (state.fail) throw new Error(state.fail);
      const [{ id }] = input as Array<{ id: string }>;
      return { updateInteraction: [interaction(cards.find((card) => card.id === id)!)] };
    },
  });
  return { ...service, sent, state };
}

function renderBoard(client: ApolloClient<unknown>, text: string) {
  const store = createStore();
  store.set(accessTokenAtom, { session: true, sub: "u1" });
  return render(
    <StateProvider store={store}>
      <ApolloProvider client={client as ApolloClient<never>}>
        <NextTamaguiProvider>
          <MdxDocument doc={{ id: "d1" }}>{text}</MdxDocument>
          <AlertRoot />
        </NextTamaguiProvider>
      </ApolloProvider>
    </StateProvider>,
  );
}

const cardsOf = (count: number, columnId = "todo"): Card[] => Array.from({ length: count }, (_, index) => ({ id: `c${String(index).padStart(3, "0")}`, title: `Card ${index}`, columnId, position: index }));

describe("Board", () => {
  it("shows the first broken rule instead of the board", async () => {
    const service = boardService([]);
    renderBoard(service.client, `<Board id="plan" columns={[${Array.from({ length: 51 }, (_, index) => `{"id": "c${index}", "title": "C"}`).join(",")}]} />`);
    expect((await screen.findByTestId("Board.Invalid")).textContent).toBe("A board needs between 1 and 50 columns");
  });

  it("reads every page of cards and shows a reader of an author board no edit controls", async () => {
    const service = boardService(cardsOf(52));
    renderBoard(service.client, `<Board id="plan" />`);
    await waitFor(() => expect(screen.getByTestId("Board.Column.todo").textContent).toContain("To do · 52"));
    expect(service.calls.DocInteractionsByComponent).toBe(2);
    expect(screen.queryByTestId("Board.Add")).toBeNull();
    expect(screen.queryByTestId("Board.Up.c051")).toBeNull();
    expect(screen.getByTestId("Board.Column.done").textContent).toContain("No cards yet");
  });

  it("fails on an empty page that claims more", async () => {
    const service = boardService([], { pages: (offset) => (offset === 0 ? { nodes: cardsOf(3), hasNextPage: true } : { nodes: [], hasNextPage: true }) });
    renderBoard(service.client, `<Board id="plan" contributions="all" />`);
    expect((await screen.findByTestId("Board.Error")).textContent).toContain("Unable to load all component items");
    expect(screen.queryByTestId("Board.Add")).toBeNull();
  });

  it("sends a move, disables the last card's way down, and refreshes after a refused move", async () => {
    const service = boardService(cardsOf(3));
    renderBoard(service.client, `<Board id="plan" contributions="all" />`);
    const down = await screen.findByTestId("Board.Down.c002");
    expect(down.getAttribute("aria-disabled") ?? String((down as HTMLButtonElement).disabled)).toBe("true");
    fireEvent.click(screen.getByTestId("Board.Down.c000"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(service.sent[0]).toEqual([{ id: "c000", content: { kind: "boardItem", columnId: "todo", beforeId: "c002" } }]);

    await waitFor(() => expect(screen.getByTestId("Board.Up.c002").getAttribute("aria-disabled")).not.toBe("true"));
    const fetched = service.calls.DocInteractionsByComponent;
    service.state.fail = "The board is locked";
    fireEvent.click(screen.getByTestId("Board.Up.c002"));
    expect((await screen.findByTestId("Board.Error")).textContent).toContain("The board is locked");
    await waitFor(() => expect(service.calls.DocInteractionsByComponent).toBeGreaterThan(fetched));
  });
});
