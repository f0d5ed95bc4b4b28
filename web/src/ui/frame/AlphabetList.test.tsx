import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { AlphabetList } from "./AlphabetList";

const people = [{ name: "Bea" }, { name: "Al" }, { name: "Ann" }, { name: "Cy" }];

describe("AlphabetList", () => {
  it("groups the items under their letters, and a search narrows them and hides the list header", async () => {
    render(
      <NextTamaguiProvider>
        <AlphabetList
          sectionListData={people}
          groupBy={(person) => person.name[0]}
          renderItem={({ item }) => <span data-testid="person">{item.name}</span>}
          searchOptions={{ keys: ["name"], threshold: 0.2 }}
          ListHeaderComponent={<p data-testid="header">Everyone</p>}
        />
      </NextTamaguiProvider>,
    );
    expect(screen.getAllByTestId("person").map((node) => node.textContent)).toEqual(["Al", "Ann", "Bea", "Cy"]);
    expect(screen.getByTestId("AlphabetList.Alphabet").textContent).toBe("ABC");
    expect(screen.getByTestId("header")).toBeTruthy();
    await act(async () => {
      fireEvent.change(screen.getByTestId("AlphabetList.SearchInput"), { target: { value: "bea" } });
    });
    expect(screen.getAllByTestId("person").map((node) => node.textContent)).toEqual(["Bea"]);
    expect(screen.queryByTestId("header")).toBeNull();
  });
});
