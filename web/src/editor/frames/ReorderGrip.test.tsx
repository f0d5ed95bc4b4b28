import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import ReorderGrip, { committedSteps } from "./ReorderGrip";

function drag(grip: HTMLElement, travel: number[]) {
  fireEvent.pointerDown(grip, { button: 0, clientY: 100, pointerId: 1 });
  for (const offset of travel) fireEvent.pointerMove(document, { clientY: 100 + offset, pointerId: 1 });
  fireEvent.pointerUp(document, { clientY: 100 + (travel.at(-1) ?? 0), pointerId: 1 });
}

describe("the reorder grip", () => {
  it.each([
    [20, 1],
    [50, 1],
    [100, 2],
    [-20, -1],
    [-150, -3],
  ])("a drag of %i px commits %i steps", (travel, steps) => {
    expect(committedSteps(travel, 48)).toBe(steps);
  });

  it("a step drag commits one move with all its steps, once", () => {
    const onDragCommit = vi.fn();
    const onDragStep = vi.fn();
    render(<ReorderGrip testID="grip" onDragCommit={onDragCommit} onDragStep={onDragStep} />);
    drag(screen.getByTestId("grip"), [10, 30, 60, 100]);
    expect(onDragStep.mock.calls).toEqual([["down"], ["down"]]);
    expect(onDragCommit.mock.calls).toEqual([[2]]);
  });

  it("without a commit handler, a drag that never stepped steps once in its direction", () => {
    const onDragStep = vi.fn();
    render(<ReorderGrip testID="grip" onDragStep={onDragStep} />);
    drag(screen.getByTestId("grip"), [-20]);
    expect(onDragStep.mock.calls).toEqual([["up"]]);
  });

  it("a short drag is a press that opens the menu; a press right after a drag does not", () => {
    const onDragStart = vi.fn();
    render(
      <ReorderGrip testID="grip" onDragStart={onDragStart} onDragCommit={() => {}}>
        <span>item</span>
      </ReorderGrip>,
    );
    const grip = screen.getByTestId("grip");
    drag(grip, [8]);
    fireEvent.click(grip);
    expect(onDragStart).not.toHaveBeenCalled();
    expect(screen.getByRole("menu")).toBeTruthy();
    fireEvent.click(grip);
    drag(grip, [60]);
    fireEvent.click(grip);
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
