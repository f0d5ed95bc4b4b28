import { createContext, useContext } from "react";

export interface DocumentSearchValue {
  available: boolean;
  openSearch: ((options?: { scope?: string }) => void) | null;
}

export const DocumentSearchContext = createContext<DocumentSearchValue>({ available: false, openSearch: null });

/** The quick-open dialog of the nearest layout; outside one, it is not available. */
export function useDocumentSearch(): DocumentSearchValue {
  return useContext(DocumentSearchContext);
}

export const SEARCH_INPUT_ID = "document-search-input";
export const SEARCH_RESULTS_ID = "document-search-results";
