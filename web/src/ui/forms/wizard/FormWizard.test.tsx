import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { FormWizard } from "./FormWizard";

describe("the wizard's step menu", () => {
  it("is reached with Tab and chooses a step with Enter or Space", async () => {
    render(
      <NextTamaguiProvider>
        <FormWizard initialValues={{}} onSubmit={() => undefined}>
          {() => (
            <>
              <FormWizard.Menu />
              <FormWizard.Step id="name" title="Name">
                <p>Name step</p>
              </FormWizard.Step>
              <FormWizard.Step id="plan" title="Plan">
                <p>Plan step</p>
              </FormWizard.Step>
            </>
          )}
        </FormWizard>
      </NextTamaguiProvider>,
    );
    const step = (index: number) => screen.getByTestId(`FormWizard.Step:${index}`);
    expect(await screen.findByText("Name step")).toBeTruthy();
    expect([step(0).tabIndex, step(1).tabIndex]).toEqual([0, 0]);
    fireEvent.keyDown(step(1), { key: "Enter" });
    expect(await screen.findByText("Plan step")).toBeTruthy();
    expect(step(1).getAttribute("aria-current")).toBe("step");
    fireEvent.keyDown(step(0), { key: " " });
    expect(await screen.findByText("Name step")).toBeTruthy();
  });
});
