import { createContext } from "react";
import type { ProgressInteraction } from "./docRuntimeRecord";

/**
 * How the reader's progress reaches the service and the client cache. The data layer provides it; without one,
 * the progress lives only in the view.
 */
export interface DocumentProgressPersistence {
  createInteraction(
    input: { docId: string; componentId: string; content: unknown },
    optimistic: ProgressInteraction,
  ): Promise<ProgressInteraction>;
  updateInteraction(input: { id: string; content: unknown }, optimistic: ProgressInteraction): Promise<ProgressInteraction>;
  /**
   * Puts the progress interaction first in the document's cached `interactions` and `viewerInteractions`, in place
   * of the same id or an older progress interaction; a list's total grows only when none was there.
   */
  writeCachedProgress(docId: string, interaction: ProgressInteraction): void;
  /** Writes the persisted cache out. */
  persistCache(): Promise<void> | void;
}

export const DocumentProgressPersistenceContext = createContext<DocumentProgressPersistence | null>(null);
