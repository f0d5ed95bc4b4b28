import type { ApolloClient } from "@apollo/client";
import { DocInteractionsByComponent, DocViewerInteractionsByComponent } from "@/data/operations";
import type { InteractionLike } from "./submissions";

export const INTERACTION_PAGE_SIZE = 50;

interface InteractionPage {
  node?: {
    viewerInteractions?: { nodes?: InteractionLike[] | null; pageInfo?: { hasNextPage?: boolean | null } | null } | null;
    interactions?: { nodes?: InteractionLike[] | null; pageInfo?: { hasNextPage?: boolean | null } | null } | null;
  } | null;
}

/** Every stored interaction of one component, page by page from the service: the viewer's own or all they may see. */
export async function fetchComponentInteractions(
  client: ApolloClient<unknown>,
  { docId, componentId, scope }: { docId: string; componentId: string; scope: "viewer" | "doc" },
): Promise<InteractionLike[]> {
  const query = scope === "viewer" ? DocViewerInteractionsByComponent : DocInteractionsByComponent;
  const all: InteractionLike[] = [];
  for (let offset = 0; ; offset += INTERACTION_PAGE_SIZE) {
    const { data } = await client.query<InteractionPage>({
      query,
      variables: { docId, componentId, offset, limit: INTERACTION_PAGE_SIZE },
      fetchPolicy: "network-only",
    });
    const connection = scope === "viewer" ? data?.node?.viewerInteractions : data?.node?.interactions;
    const nodes = connection?.nodes ?? [];
    all.push(...nodes);
    // An empty page ends the walk even when it claims more, so a confused answer cannot loop.
    if (!connection?.pageInfo?.hasNextPage || nodes.length === 0) return all;
  }
}
