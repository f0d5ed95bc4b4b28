import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { ViewerCardsScreen } from "./CardScreens";

const card = (id: string, serviceData: Record<string, unknown>) => ({ __typename: "Card", id, userId: "u1", serviceCardId: `card_${id}`, serviceData });

const CARDS = [
  card("c1", { brand: "Visa", last4: "4242", name: "Riley Reader", expMonth: 3, expYear: 2031 }),
  card("c2", { brand: "Diners Club", last4: "0004", name: "Riley R.", expMonth: 11, expYear: 2029 }),
  card("c3", { brand: "UnionPay", last4: "0005", name: "", expMonth: 1, expYear: 2030 }),
];

function viewerCards(cards: readonly ReturnType<typeof card>[]) {
  return () => ({
    viewer: { __typename: "User", id: "u1", cards: { __typename: "CardConnection", nodes: cards, pageInfo: { hasPreviousPage: false, hasNextPage: false } } },
  });
}

/** What each listed card shows, in the order of the list. */
function shownRows() {
  return [...document.querySelectorAll('[data-testid^="ViewerCardsScreen.Card:"]')].map((row) => {
    const cardRow = within(row as HTMLElement).getByTestId(/^CardRow:/);
    return {
      id: cardRow.getAttribute("data-testid"),
      brand: within(cardRow).getByTestId(/^CardBrand:/).getAttribute("data-testid"),
      text: cardRow.textContent,
      isDefault: within(cardRow).queryByTestId("CardRow.Default") !== null,
      actions: within(row as HTMLElement).getAllByRole("button").map((button) => button.getAttribute("aria-label")).filter((label) => label?.endsWith("Card")),
    };
  });
}

describe("the saved cards screen", () => {
  it("lists the cards in the service's order, marks only the first as default, and offers Update then Delete on each", async () => {
    renderShell(<ViewerCardsScreen />, { signedIn: true, script: { ViewerCards: viewerCards(CARDS) } });
    await screen.findByTestId("CardRow:c3");
    expect(shownRows()).toEqual([
      { id: "CardRow:c1", brand: "CardBrand:visa", text: expect.stringMatching(/^VISA•••• 4242Riley Reader03\/2031Default$/), isDefault: true, actions: ["Update Card", "Delete Card"] },
      { id: "CardRow:c2", brand: "CardBrand:diners", text: expect.stringMatching(/^DC•••• 0004Riley R\.11\/2029$/), isDefault: false, actions: ["Update Card", "Delete Card"] },
      { id: "CardRow:c3", brand: "CardBrand:generic", text: expect.stringMatching(/^•••• 000501\/2030$/), isDefault: false, actions: ["Update Card", "Delete Card"] },
    ]);
    expect(screen.getByTestId("ViewerCardsScreen.NewCard")).toBeTruthy();
  });

  it("deletes a card after asking, takes it off the list, and the next card becomes the default", async () => {
    const deleted: unknown[] = [];
    renderShell(<ViewerCardsScreen />, {
      signedIn: true,
      script: { ViewerCards: viewerCards(CARDS.slice(0, 2)), DeleteCard: ({ input }) => (deleted.push(input), { deleteCard: [{ __typename: "Card", id: "c1" }] }) },
    });
    fireEvent.click(await screen.findByTestId("ViewerCardsScreen.Delete:c1"));
    expect(await screen.findByText("This action cannot be reversed.")).toBeTruthy();
    expect(deleted).toEqual([]);
    fireEvent.click(screen.getByText("Delete card"));
    await waitFor(() => expect(screen.queryByTestId("CardRow:c1")).toBeNull());
    expect(deleted).toEqual([[{ id: "c1" }]]);
    expect(await screen.findByText("Card deleted")).toBeTruthy();
    expect(shownRows().map((row) => [row.id, row.isDefault])).toEqual([["CardRow:c2", true]]);
  });

  it("without cards explains them and offers to add one", async () => {
    renderShell(<ViewerCardsScreen />, { signedIn: true, script: { ViewerCards: viewerCards([]) } });
    expect(await screen.findByTestId("ViewerCardsScreen.AddCard")).toBeTruthy();
    expect(screen.getByTestId("ViewerCardsScreen.Empty").textContent).toContain("Payment methods can be credit or debit cards.");
    expect(screen.queryByTestId("ViewerCardsScreen.NewCard")).toBeNull();
  });
});
