import { useQuery } from "@apollo/client";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { searchItems, searchRequest, shortcutActions, type SearchItem, type SearchScope } from "./searchModel";

export interface SearchResults {
  /** Documents first, then the shortcuts; the order the arrow keys walk. */
  items: SearchItem[];
  documents: SearchItem[];
  actions: SearchItem[];
  /** Typing not yet settled into a query, the request under way, or the session not yet ready. */
  loading: boolean;
  failed: boolean;
  retry: () => void;
}

/** The documents of a scope that match a query (the recent ones without a query), and the scope's shortcuts. */
export function useSearchResults(scope: SearchScope, typed: string, query: string): SearchResults {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const request = searchRequest(scope, signedIn, organization, query);
  const result = useQuery(request.query, { variables: request.variables, fetchPolicy: "cache-and-network", skip: !ready });
  const actions = scope === "library" ? shortcutActions(signedIn, organization) : [];
  const items = searchItems(request.nodes(result.data), query, scope, actions);
  return {
    items,
    documents: items.filter((item) => item.kind === "document"),
    actions,
    loading: typed.trim() !== query || result.loading || !ready,
    failed: result.error !== undefined,
    // A failed retry shows the same error again; there is nothing more to say.
    retry: () => void result.refetch().catch(() => {}),
  };
}
