import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import ReorderGrip, { ReorderGripMenuItem, committedSteps } from "./ReorderGrip";

/** Rows of one group, 20 high from the top of the page, each with its grip. */
function Rows({ onDrop, onCancel }: { onDrop: (index: number) => void; onCancel?: () => void }) {
  return (
    <div data-reorder-group="rows">
      {["a", "b", "c"].map((name, index) => (
        <div key={name} data-testid={`row-${name}`} data-reorder-item="" data-reorder-kind="top" data-reorder-index={index}>
          <ReorderGrip testID={`grip-${name}`} onDragCommitToIndex={onDrop} onDragCancel={onCancel} />
          {name}
        </div>
      ))}
    </div>
  );
}

function placeRows() {
  ["a", "b", "c"].forEach((name, index) => {
    screen.getByTestId(`row-${name}`).getBoundingClientRect = () => ({ top: index * 20, bottom: index * 20 + 20, left: 0, right: 100, width: 100, height: 20, x: 0, y: index * 20, toJSON: () => ({}) });
  });
}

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

  it.each([
    { name: "above the first row drops at the top", pointer: -5, index: 0 },
    { name: "past the middle of the next row drops after it", pointer: 45, index: 1 },
    { name: "below every row drops at the end", pointer: 200, index: 2 },
  ])("a row dragged $name", ({ pointer, index }) => {
    const onDrop = vi.fn();
    render(<Rows onDrop={onDrop} />);
    placeRows();
    const grip = screen.getByTestId("grip-a");
    fireEvent.pointerDown(grip, { button: 0, clientX: 5, clientY: 10, pointerId: 1 });
    fireEvent.pointerMove(document, { clientX: 5, clientY: pointer, pointerId: 1 });
    // While dragging, a copy follows the pointer, the row itself is hidden and a line shows where it lands.
    expect(document.querySelectorAll('[aria-hidden="true"][inert]')).toHaveLength(1);
    expect(screen.getByTestId("row-a").style.visibility).toBe("hidden");
    expect(document.querySelector("[data-reorder-drop-indicator]")).not.toBeNull();
    fireEvent.pointerUp(document, { clientX: 5, clientY: pointer, pointerId: 1 });
    expect(onDrop.mock.calls).toEqual([[index]]);
    expect(document.querySelector("[data-reorder-drop-indicator]")).toBeNull();
    expect(document.querySelectorAll("[inert]")).toHaveLength(0);
    expect(screen.getByTestId("row-a").style.visibility).toBe("");
  });

  it("Escape cancels a drop drag without dropping", () => {
    const onDrop = vi.fn();
    const onCancel = vi.fn();
    render(<Rows onDrop={onDrop} onCancel={onCancel} />);
    placeRows();
    fireEvent.pointerDown(screen.getByTestId("grip-c"), { button: 0, clientY: 50, pointerId: 1 });
    fireEvent.pointerMove(document, { clientY: 0, pointerId: 1 });
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.pointerUp(document, { clientY: 0, pointerId: 1 });
    expect([onDrop.mock.calls.length, onCancel.mock.calls.length]).toEqual([0, 1]);
    expect(document.querySelector("[data-reorder-drop-indicator]")).toBeNull();
  });

  it("a press outside the grip closes its menu; a press inside it does not", () => {
    render(
      <div>
        <span data-testid="outside">elsewhere</span>
        <ReorderGrip testID="grip">
          <span data-testid="item">item</span>
        </ReorderGrip>
      </div>,
    );
    fireEvent.click(screen.getByTestId("grip"));
    fireEvent.pointerDown(screen.getByTestId("item"));
    expect(screen.getByRole("menu")).toBeTruthy();
    act(() => void fireEvent.pointerDown(screen.getByTestId("outside")));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("Escape in its menu closes the menu and gives the focus back to the grip", () => {
    render(
      <ReorderGrip testID="grip">
        <ReorderGripMenuItem title="Delete" onPress={() => {}} testID="item" />
      </ReorderGrip>,
    );
    fireEvent.click(screen.getByTestId("grip"));
    screen.getByTestId("item").focus();
    fireEvent.keyDown(screen.getByTestId("item"), { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(screen.getByTestId("grip"));
  });
});
