import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { PriceText, priceText } from "@/ui/money/PriceText";

describe("PriceText", () => {
  it.each([
    [{ price: "tier_3", currency: "JPY" }, "¥400"],
    [{ price: "tier_25", currency: "KRW" }, "₩149000"],
    [{ price: "tier_1", currency: "VND" }, "₫29000"],
    [{ price: "tier_5", currency: "EUR" }, "€5.99"],
    [{ amount: 4.5, currency: "USD" }, "$4.50"],
    [{ amount: 1000, currency: "JPY" }, "¥1000"],
    [{ amount: 19 }, "19"],
    [{ amount: 0, currency: "USD" }, "$0"],
    [{}, "Free"],
    [{ price: "tier_99", currency: "USD" }, "Free"],
    [{ price: null, currency: "USD" }, "Free"],
    [{ price: "tier_5" }, "Free"],
    [{ raw: "From " }, "From "],
    [{ raw: "From ", amount: 15, currency: "USD" }, "From $15"],
    [{ price: "tier_5", currency: "ISK" }, "$4.99"],
  ])("%o reads %s", (props, text) => {
    expect(priceText(props)).toBe(text);
  });

  it("draws the price as bold text unless styled otherwise", () => {
    render(
      <NextTamaguiProvider>
        <PriceText testID="price" price="tier_1" currency="JPY" />
        <PriceText testID="styled" amount={15} currency="USD" fontWeight="400" />
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("price").textContent).toBe("¥100");
    expect(getComputedStyle(screen.getByTestId("price")).fontWeight).toBe("bold");
    expect(screen.getByTestId("styled").textContent).toBe("$15");
  });
});
