import { act, fireEvent, render, screen } from "@testing-library/react";
import { isolateHistory, redo, undo } from "@codemirror/commands";
import { EditorView } from "@codemirror/view";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { SOURCE_PAUSE_MS, SourceEditor, type ReviewSession } from "./SourceEditor";

function editorView(): EditorView {
  const dom = screen.getByTestId("Source.Editor").querySelector(".cm-editor") as HTMLElement;
  return EditorView.findFromDOM(dom)!;
}

/** A host that keeps the text in its state and passes it back, as the doc editor does. */
function EchoingHost({ initial, review, onText }: { initial: string; review?: ReviewSession | null; onText?: (text: string) => void }) {
  const [text, setText] = useState(initial);
  return (
    <>
      <button data-testid="outside" onClick={() => setText("Written elsewhere")} />
      <SourceEditor
        content={text}
        onChange={(next) => {
          onText?.(next);
          setText(next);
        }}
        reviewSession={review}
        onApply={() => setText("applied")}
      />
    </>
  );
}

const wrap = (node: React.ReactNode) => render(<NextTamaguiProvider>{node}</NextTamaguiProvider>);

/** A pause in typing: the view reports what was typed. */
const pause = () => act(() => void vi.advanceTimersByTime(SOURCE_PAUSE_MS));

function type(view: EditorView, at: number, insert: string) {
  // Each call is its own undo step, as typing with pauses would be.
  act(() =>
    view.dispatch({ changes: { from: at, insert }, selection: { anchor: at + insert.length }, userEvent: "input.type", annotations: isolateHistory.of("full") }),
  );
}

describe("SourceEditor", () => {
  it("typing is reported once it pauses; the host's echo keeps the caret and the history; an outside text replaces the document", () => {
    vi.useFakeTimers();
    const reported: string[] = [];
    wrap(<EchoingHost initial="# Notes" onText={(text) => reported.push(text)} />);
    const view = editorView();
    expect(view.state.doc.toString()).toBe("# Notes");
    type(view, 7, " for");
    type(view, 11, " Monday");
    expect(reported).toEqual([]);
    pause();
    expect(reported).toEqual(["# Notes for Monday"]);
    expect(view.state.selection.main.head).toBe(18);
    expect(view.state.doc.toString()).toBe("# Notes for Monday");
    act(() => void undo(view));
    pause();
    expect(view.state.doc.toString()).toBe("# Notes for");
    act(() => void redo(view));
    pause();
    expect(view.state.doc.toString()).toBe("# Notes for Monday");

    expect(reported.slice(1)).toEqual(["# Notes for", "# Notes for Monday"]);

    fireEvent.click(screen.getByTestId("outside"));
    expect(view.state.doc.toString()).toBe("Written elsewhere");
    // Loading a text is not the author's change.
    pause();
    expect(reported).toHaveLength(3);
    vi.useRealTimers();
  });

  it("a late echo of an earlier text does not undo newer typing", () => {
    vi.useFakeTimers();
    const view = (() => {
      function LateHost() {
        const [content, setContent] = useState("a");
        const [pending, setPending] = useState<string[]>([]);
        return (
          <>
            <button data-testid="deliver" onClick={() => setContent(pending[0])} />
            <SourceEditor content={content} onChange={(text) => setPending((list) => [...list, text])} />
          </>
        );
      }
      wrap(<LateHost />);
      return editorView();
    })();
    type(view, 1, "b");
    pause();
    type(view, 2, "c");
    pause();
    fireEvent.click(screen.getByTestId("deliver"));
    expect(view.state.doc.toString()).toBe("abc");
    vi.useRealTimers();
  });

  it("a review shows the proposal read-only with Apply and Discard, and the document's text again when it ends", () => {
    const discard = vi.fn();
    const { rerender } = wrap(<SourceEditor content="Mine" onChange={() => {}} onDiscard={discard} />);
    expect(screen.queryByTestId("Source.Footer")).toBeNull();
    rerender(
      <NextTamaguiProvider>
        <SourceEditor content="Mine" onChange={() => {}} onDiscard={discard} reviewSession={{ finalContent: "Proposed", name: "A better title" }} />
      </NextTamaguiProvider>,
    );
    const view = editorView();
    expect(view.state.doc.toString()).toBe("Proposed");
    expect(view.state.readOnly).toBe(true);
    expect(view.contentDOM.getAttribute("contenteditable")).toBe("false");
    expect(screen.getByTestId("Source.ProposedName").textContent).toBe("A better title");
    expect(screen.getByTestId("Source.Footer").textContent).toBe("AI proposalApplyDiscard");
    fireEvent.click(screen.getByTestId("Source.Button.Discard"));
    expect(discard).toHaveBeenCalledTimes(1);

    rerender(
      <NextTamaguiProvider>
        <SourceEditor content="Mine" onChange={() => {}} reviewSession={null} />
      </NextTamaguiProvider>,
    );
    expect(view.state.doc.toString()).toBe("Mine");
    expect(view.state.readOnly).toBe(false);
    expect(screen.queryByTestId("Source.Footer")).toBeNull();
  });

  it("a review without a proposed name has no heading; applying lets the host's new text show", () => {
    const { rerender } = wrap(<EchoingHost initial="Mine" review={{ finalContent: "Proposed" }} />);
    expect(screen.queryByTestId("Source.ProposedName")).toBeNull();
    fireEvent.click(screen.getByTestId("Source.Button.Apply"));
    rerender(
      <NextTamaguiProvider>
        <EchoingHost initial="Mine" review={null} />
      </NextTamaguiProvider>,
    );
    expect(editorView().state.doc.toString()).toBe("applied");
  });

  it("component markup and math are marked in the view", () => {
    wrap(<SourceEditor content={'Costs $x$ here\n\n<Callout type="info">Hi</Callout>'} onChange={() => {}} />);
    const content = screen.getByTestId("Source.Editor");
    expect([...content.querySelectorAll(".cm-mdx-component")].map((node) => node.textContent)).toEqual(["Callout", "Callout"]);
    expect(content.querySelector(".cm-source-math")?.textContent).toBe("$x$");
  });
});
