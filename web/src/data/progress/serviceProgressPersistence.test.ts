import { ApolloClient, ApolloLink, gql } from "@apollo/client";
import { describe, expect, it } from "vitest";
import { createServiceCache } from "@/data/client/cache";
import { PROGRESS_COMPONENT_ID } from "@/documents/progress/docRuntimeRecord";
import { writeCachedProgress } from "./serviceProgressPersistence";

const LISTS = gql`
  query Lists {
    node(id: "d1") {
      ... on Doc {
        id
        viewerInteractions {
          nodes {
            id
            componentId
          }
          totalCount
        }
        interactions {
          nodes {
            id
            componentId
          }
        }
      }
    }
  }
`;

const interaction = (id: string, componentId: string) => ({ __typename: "Interaction", id, componentId });

function clientWith(nodes: ReturnType<typeof interaction>[]) {
  const client = new ApolloClient({ cache: createServiceCache(), link: ApolloLink.empty(), devtools: { enabled: false } });
  client.writeQuery({
    query: LISTS,
    data: {
      node: {
        __typename: "Doc",
        id: "d1",
        viewerInteractions: { __typename: "InteractionConnection", nodes, totalCount: nodes.length },
        interactions: { __typename: "InteractionConnection", nodes },
      },
    },
  });
  return client;
}

const progress = (id: string) => ({ id, docId: "d1", componentId: PROGRESS_COMPONENT_ID, content: { kind: "docRuntime" }, userId: "u1", private: true, created: null });

describe("cached progress", () => {
  it.each([
    ["replaces an older progress interaction in place of counting one more", [interaction("old", PROGRESS_COMPONENT_ID), interaction("answer", "poll")], ["new", "answer"], 2],
    ["comes first and counts when none was there", [interaction("answer", "poll")], ["new", "answer"], 2],
    ["replaces its own optimistic copy", [interaction("new", PROGRESS_COMPONENT_ID)], ["new"], 1],
  ])("%s", (_name, nodes, ids, total) => {
    const client = clientWith(nodes);
    writeCachedProgress(client, "d1", progress("new"));
    const data = client.readQuery({ query: LISTS }) as { node: { viewerInteractions: { nodes: { id: string }[]; totalCount: number }; interactions: { nodes: { id: string }[] } } };
    expect(data.node.viewerInteractions.nodes.map((node) => node.id)).toEqual(ids);
    expect(data.node.interactions.nodes.map((node) => node.id)).toEqual(ids);
    expect(data.node.viewerInteractions.totalCount).toBe(total);
  });
});
