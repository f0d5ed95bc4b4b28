import { render } from "@testing-library/react";
import { PROGRESS_COMPONENT_ID } from "@/documents/progress/docRuntimeRecord";
import { DocumentProgressPersistenceContext, type DocumentProgressPersistence } from "@/documents/progress/progressPersistence";
import { MdxDocument, type MdxDocumentProps } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

/** A document view of a text, as the reader shows it, with the given progress persistence (none by default). */
export function renderDocument(text: string, props: Partial<MdxDocumentProps> = {}, persistence: DocumentProgressPersistence | null = null) {
  return render(
    <NextTamaguiProvider>
      <DocumentProgressPersistenceContext.Provider value={persistence}>
        <MdxDocument doc={null} {...props}>
          {text}
        </MdxDocument>
      </DocumentProgressPersistenceContext.Provider>
    </NextTamaguiProvider>,
  );
}

/** A persistence that answers every save and keeps the contents sent, in order. */
export function recordingPersistence() {
  const saved: unknown[] = [];
  const persistence: DocumentProgressPersistence = {
    createInteraction: async (input) => {
      saved.push(input.content);
      return { id: "progress-1", componentId: PROGRESS_COMPONENT_ID, content: input.content };
    },
    updateInteraction: async (input) => {
      saved.push(input.content);
      return { id: input.id, componentId: PROGRESS_COMPONENT_ID, content: input.content };
    },
    writeCachedProgress: () => {},
    persistCache: () => {},
  };
  return { persistence, saved };
}
