import { act, render } from "@testing-library/react";
import { useEffect } from "react";
import { describe, expect, it } from "vitest";
import { PROGRESS_COMPONENT_ID, type ProgressInteraction } from "./docRuntimeRecord";
import { DocumentProgressProvider, useDocumentProgress } from "./DocumentProgress";
import { DocumentProgressPersistenceContext, type DocumentProgressPersistence } from "./progressPersistence";

function recordingPersistence() {
  const created: Array<{ docId: string; content: unknown }> = [];
  const persistence: DocumentProgressPersistence = {
    async createInteraction(input): Promise<ProgressInteraction> {
      created.push({ docId: input.docId, content: input.content });
      return { id: `srv-${created.length}`, docId: input.docId, componentId: PROGRESS_COMPONENT_ID, content: input.content };
    },
    updateInteraction: async (input) => ({ id: input.id, componentId: PROGRESS_COMPONENT_ID, content: input.content }),
    writeCachedProgress: () => {},
    persistCache: () => {},
  };
  return { persistence, created };
}

function Draft({ value }: { value: string }) {
  const progress = useDocumentProgress();
  useEffect(() => progress.saveDraftValue("note", value), [progress, value]);
  return null;
}

describe("DocumentProgressProvider", () => {
  it("saves the previous document's pending draft before it moves to another document", async () => {
    const { persistence, created } = recordingPersistence();
    const view = (docId: string, value: string) => (
      <DocumentProgressPersistenceContext.Provider value={persistence}>
        <DocumentProgressProvider doc={{ id: docId, viewerInteractions: { nodes: [] } }} persistenceEnabled>
          <Draft value={value} />
        </DocumentProgressProvider>
      </DocumentProgressPersistenceContext.Provider>
    );
    const { rerender } = render(view("doc-a", "from a"));
    // A draft waits two seconds; the switch comes first.
    await act(async () => rerender(view("doc-b", "from b")));
    expect(created).toMatchObject([{ docId: "doc-a", content: { drafts: { note: "from a" } } }]);
  });
});
