import { ApolloClient, ApolloLink, ApolloProvider, gql, Observable, useQuery } from "@apollo/client";
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { createServiceCache } from "@/data/client/cache";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

const TaskDoc = gql`
  query TaskDoc {
    node(id: "d1") {
      ... on Doc {
        id
        viewerInteractions {
          nodes {
            id
            docId
            componentId
            content
          }
        }
      }
    }
  }
`;

const TASKS = "- [ ] first\n- [x] second\n- [ ] third";

const tick = (taskKey: string, checked: boolean, label: string) => ({ kind: "taskListItem", source: "markdown", taskKey, checked, label });
const interaction = (id: string, componentId: string, content: unknown) => ({
  __typename: "Interaction",
  id,
  docId: "d1",
  componentId,
  content,
  userId: "u1",
  private: true,
  created: "2025-01-02T03:04:05.000Z",
});

type Client = ApolloClient<unknown>;

function renderView(client: Client, ui: React.ReactNode) {
  return render(
    <ApolloProvider client={client as ApolloClient<never>}>
      <NextTamaguiProvider>{ui}</NextTamaguiProvider>
    </ApolloProvider>,
  );
}

// The reader's way in: the document comes from the cache, as the reader screen's query gives it.
function CachedDocument({ text }: { text: string }) {
  const { data } = useQuery<{ node: MdxDocumentRecord }>(TaskDoc, { fetchPolicy: "cache-first" });
  return data ? <MdxDocument doc={data.node}>{text}</MdxDocument> : null;
}

const box = (key: number) => screen.getByTestId(`task-list-checkbox-task-list-item-${key}`);
const checkedStates = () => [1, 2, 3].map((key) => box(key).getAttribute("aria-checked"));

describe("task-list ticks", () => {
  it("start from the reader's stored ticks, are stored as created or updated records, and come back after a reload", async () => {
    const sent: Array<[string, unknown]> = [];
    const { client } = createScriptedClient({
      TaskDoc: () => ({
        node: {
          __typename: "Doc",
          id: "d1",
          viewerInteractions: {
            __typename: "InteractionConnection",
            nodes: [
              interaction("i1", "task-list-item-1", tick("task-list-item-1", true, "first")),
              // Stored as JSON text: read the same way.
              interaction("i2", "task-list-item-2", JSON.stringify(tick("task-list-item-2", false, "second"))),
            ],
          },
        },
      }),
      CreateInteraction: ({ input }) => {
        sent.push(["create", input]);
        const [record] = input as Array<{ componentId: string; content: unknown }>;
        return { createInteraction: [interaction("i3", record.componentId, record.content)] };
      },
      UpdateInteraction: ({ input }) => {
        sent.push(["update", input]);
        const [record] = input as Array<{ id: string; content: unknown }>;
        const componentId = record.id === "i1" ? "task-list-item-1" : "task-list-item-3";
        return { updateInteraction: [interaction(record.id, componentId, record.content)] };
      },
    });
    const view = renderView(client as Client, <CachedDocument text={TASKS} />);
    await waitFor(() => expect(checkedStates()).toEqual(["true", "false", "false"]));

    fireEvent.click(box(3));
    expect(box(3).getAttribute("aria-checked")).toBe("true");
    await waitFor(() => expect(sent).toHaveLength(1));
    await waitFor(() => expect(box(3).hasAttribute("disabled")).toBe(false));
    fireEvent.click(box(3));
    await waitFor(() => expect(sent).toHaveLength(2));
    await waitFor(() => expect(box(3).hasAttribute("disabled")).toBe(false));
    fireEvent.click(box(3));
    fireEvent.click(box(3));
    await waitFor(() => expect(sent).toHaveLength(3));
    await waitFor(() => expect(box(3).hasAttribute("disabled")).toBe(false));
    await waitFor(() => expect(box(1).hasAttribute("disabled")).toBe(false));
    fireEvent.click(box(1));
    await waitFor(() => expect(sent).toHaveLength(4));

    expect(sent).toEqual([
      ["create", [{ docId: "d1", componentId: "task-list-item-3", content: tick("task-list-item-3", true, "third") }]],
      // The second tick of the same item updates the record the first one created.
      ["update", [{ id: "i3", content: tick("task-list-item-3", false, "third") }]],
      // A press while its save runs does nothing: the box is disabled.
      ["update", [{ id: "i3", content: tick("task-list-item-3", true, "third") }]],
      ["update", [{ id: "i1", content: tick("task-list-item-1", false, "first") }]],
    ]);
    await waitFor(() => expect(box(1).hasAttribute("disabled")).toBe(false));

    view.unmount();
    renderView(client as Client, <CachedDocument text={TASKS} />);
    await waitFor(() => expect(checkedStates()).toEqual(["false", "false", "true"]));
  });

  it("return to their previous state when the save fails, and cannot be pressed while it runs", async () => {
    const failing = new ApolloLink(() => new Observable((observer) => void setTimeout(() => observer.error(new Error("offline")), 0)));
    const client = new ApolloClient({ link: failing, cache: createServiceCache(), devtools: { enabled: false } });
    renderView(client as Client, <MdxDocument doc={{ id: "d1", viewerInteractions: { nodes: [] } }}>{TASKS}</MdxDocument>);
    fireEvent.click(box(2));
    expect(box(2).getAttribute("aria-checked")).toBe("false");
    expect(box(2).hasAttribute("disabled")).toBe(true);
    await waitFor(() => expect(box(2).getAttribute("aria-checked")).toBe("true"));
    expect(box(2).hasAttribute("disabled")).toBe(false);
  });

  it.each([
    ["in a preview", { id: "d1" }, true],
    ["without a saved document", { id: null }, false],
  ])("stay in the view %s", async (_name, doc, preview) => {
    const { client, calls } = createScriptedClient({});
    renderView(client as Client, <MdxDocument doc={doc} preview={preview}>{TASKS}</MdxDocument>);
    fireEvent.click(box(1));
    expect(box(1).getAttribute("aria-checked")).toBe("true");
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(calls).toEqual({});
    expect(box(1).hasAttribute("disabled")).toBe(false);
  });

  it("are keyed by their place in the text the view shows, counted afresh for another text", () => {
    const { client } = createScriptedClient({});
    const view = renderView(client as Client, <MdxDocument doc={null}>{"- [ ] one\n  - [ ] nested\n- [ ] two"}</MdxDocument>);
    expect([1, 2, 3].map((key) => box(key).getAttribute("aria-label")?.split(/\s/)[0])).toEqual(["one", "nested", "two"]);
    view.rerender(
      <ApolloProvider client={client as ApolloClient<never>}>
        <NextTamaguiProvider>
          <MdxDocument doc={null}>{"Another page\n\n- [x] only"}</MdxDocument>
        </NextTamaguiProvider>
      </ApolloProvider>,
    );
    expect(box(1).getAttribute("aria-label")).toBe("only");
  });
});
