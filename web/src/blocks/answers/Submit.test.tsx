import { ApolloProvider, gql, useQuery } from "@apollo/client";
import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { PROGRESS_COMPONENT_ID } from "@/documents/progress/docRuntimeRecord";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { componentRecords, submitView } from "./submitRecords";

// The service answers on later turns; a loaded machine needs more than the default second.
configure({ asyncUtilTimeout: 10_000 });

const FormDoc = gql`
  query FormDoc {
    node(id: "d1") {
      ... on Doc {
        id
        viewerInteractions {
          nodes {
            id
            docId
            componentId
            userId
            private
            created
            content
          }
        }
      }
    }
  }
`;

interface Stored {
  __typename: "Interaction";
  id: string;
  docId: string;
  componentId: string;
  userId: string;
  private: boolean;
  created: string;
  content: unknown;
}

let serial = 0;
const stored = (componentId: string, content: unknown, created = new Date(Date.now() - 60_000).toISOString()): Stored => ({
  __typename: "Interaction",
  id: `i${++serial}`,
  docId: "d1",
  componentId,
  userId: "u1",
  private: true,
  created,
  content,
});
const record = (values: Record<string, unknown>) => ({ kind: "submit", values });
const progressWithDrafts = (drafts: Record<string, unknown>) =>
  stored(PROGRESS_COMPONENT_ID, { kind: "docRuntime", version: 1, updatedAt: new Date().toISOString(), drafts, components: {}, navigation: {} });

/** A stand-in service for one document: it keeps the reader's interactions and can refuse creates. */
function service(initial: Stored[] = []) {
  const interactions = [...initial];
  const creates: Array<{ componentId: string; content: unknown }> = [];
  const deletes: string[] = [];
  const state = { refuseCreates: 0 };
  const { client } = createScriptedClient({
    FormDoc: () => ({ node: { __typename: "Doc", id: "d1", viewerInteractions: { __typename: "InteractionConnection", nodes: [...interactions].reverse() } } }),
    CreateInteraction: ({ input }) => {
      const [entry] = input as Array<{ componentId: string; content: unknown }>;
      if (entry.componentId !== PROGRESS_COMPONENT_ID) {
        if (state.refuseCreates > 0) {
          state.refuseCreates -= 1;
          throw new Error("Not allowed");
        }
        creates.push({ componentId: entry.componentId, content: entry.content });
      }
      const created = stored(entry.componentId, entry.content, new Date().toISOString());
      interactions.push(created);
      return { createInteraction: [created] };
    },
    UpdateInteraction: ({ input }) => {
      const [entry] = input as Array<{ id: string; content: unknown }>;
      const existing = interactions.find((interaction) => interaction.id === entry.id)!;
      existing.content = entry.content;
      return { updateInteraction: [existing] };
    },
    DeleteInteraction: ({ input }) => {
      const [entry] = input as Array<{ id: string }>;
      deletes.push(entry.id);
      const at = interactions.findIndex((interaction) => interaction.id === entry.id);
      const [removed] = interactions.splice(at, 1);
      return { deleteInteraction: [removed] };
    },
  });
  return { client, creates, deletes, state };
}

function CachedDocument({ text }: { text: string }) {
  const { data } = useQuery<{ node: MdxDocumentRecord }>(FormDoc, { fetchPolicy: "cache-first" });
  return data ? <MdxDocument doc={data.node}>{text}</MdxDocument> : null;
}

function open(client: ReturnType<typeof service>["client"], text: string) {
  return render(
    <ApolloProvider client={client}>
      <NextTamaguiProvider>
        <CachedDocument text={text} />
        <Alert />
        <Toast />
      </NextTamaguiProvider>
    </ApolloProvider>,
  );
}

const FORM = [
  '<Input.Text name="who" label="Who" required />',
  '<Input.Checkbox name="more" label="More" />',
  '<Input.Text name="detail" label="Detail" visibleWhen={{ more: true }} required />',
  '<Submit id="contact" label="Send" />',
  '<Input.Text name="later" label="Later" />',
  '<Submit id="second" />',
].join("\n\n");

const textOf = (name: string) => within(screen.getByTestId(`InputField.${name}`)).getByTestId("text-input") as HTMLInputElement;
const typeInto = (name: string, text: string) => fireEvent.change(textOf(name), { target: { value: text } });
const submitButtons = () => screen.getAllByTestId("Submit.Button");

afterEach(() => {
  delete (window as { gtag?: unknown }).gtag;
});

describe("Submit", () => {
  it("validates and stores only the visible fields of its own range", async () => {
    const peer = service();
    open(peer.client, FORM);
    await waitFor(() => expect(submitButtons()).toHaveLength(2));
    fireEvent.click(submitButtons()[0]);
    expect(await screen.findByText("This field is required")).toBeTruthy();
    expect(peer.creates).toEqual([]);

    typeInto("who", "Ada");
    fireEvent.click(submitButtons()[0]);
    await waitFor(() => expect(peer.creates).toHaveLength(1));
    // The hidden required field is neither checked nor stored; the field after the Submit belongs to the next one.
    expect(peer.creates[0]).toEqual({ componentId: "contact", content: record({ who: "Ada", more: "false" }) });

    fireEvent.click(submitButtons()[1]);
    await waitFor(() => expect(peer.creates).toHaveLength(2));
    expect(peer.creates[1]).toEqual({ componentId: "second", content: record({ later: "" }) });
  });

  it("keeps the other fields' messages while the reader types into one", async () => {
    open(service().client, ['<Input.Text name="who" label="Who" required />', '<Input.Text name="where" label="Where" required />', '<Submit id="trip" />'].join("\n\n"));
    fireEvent.click(await screen.findByTestId("Submit.Button"));
    await waitFor(() => expect(screen.getAllByText("This field is required")).toHaveLength(2));
    typeInto("who", "A");
    typeInto("who", "Ad");
    await waitFor(() => expect(screen.queryByTestId("InputField.who.Error")).toBeNull());
    expect(screen.getByTestId("InputField.where.Error").textContent).toBe("This field is required");
    expect(textOf("who").value).toBe("Ad");
  });

  it("tells the loaded analytics tag once the service has stored the record", async () => {
    const gtag = vi.fn();
    (window as { gtag?: unknown }).gtag = gtag;
    const peer = service();
    peer.state.refuseCreates = 1;
    open(peer.client, '<Submit id="ping" />');
    fireEvent.click(await screen.findByTestId("Submit.Button"));
    await screen.findByTestId("Submit.Error");
    expect(gtag).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId("Submit.Button"));
    await waitFor(() => expect(gtag).toHaveBeenCalledWith("event", "guide_save", { doc_id: "d1", component_id: "ping" }));
  });

  it("repopulates the form from an earlier record, which becomes the current one", async () => {
    const older = stored("contact", record({ who: "Older Olive", more: false }), "2026-01-01T10:00:00.000Z");
    const newer = stored("contact", record({ who: "Newer Nia", more: false }), "2026-02-01T10:00:00.000Z");
    const peer = service([older, newer]);
    open(peer.client, FORM);
    await waitFor(() => expect(textOf("who").value).toBe("Newer Nia"));
    const row = screen.getByTestId(`Submit.Row.${older.id}`);
    fireEvent.click(within(row).getByTestId("Submit.Record.Actions"));
    fireEvent.click(await screen.findByText("Repopulate"));
    await waitFor(() => expect(textOf("who").value).toBe("Older Olive"));
    // Deleting it through its row clears the fields it filled; the other record stays.
    fireEvent.click(within(screen.getByTestId(`Submit.Row.${older.id}`)).getByTestId("Submit.Record.Actions"));
    fireEvent.click(await screen.findByText("Delete record"));
    await waitFor(() => expect(peer.deletes).toEqual([older.id]));
    expect(textOf("who").value).toBe("");
    await waitFor(() => expect(screen.queryByTestId(`Submit.Row.${older.id}`)).toBeNull());
    expect(screen.getByTestId(`Submit.Row.${newer.id}`)).toBeTruthy();
  });

  it("stores an empty record when no field stands before it", async () => {
    const peer = service();
    open(peer.client, '<Submit label="Ping" />');
    fireEvent.click(await screen.findByText("Ping"));
    await waitFor(() => expect(peer.creates).toEqual([{ componentId: "Ping", content: record({}) }]));
  });

  it("loads the current record into fields without drafts, and leaves a reader's draft alone", async () => {
    const withoutDraft = service([stored("contact", record({ who: "Riley", more: false }))]);
    const first = open(withoutDraft.client, FORM);
    await waitFor(() => expect(textOf("who").value).toBe("Riley"));
    expect(screen.getByTestId("Submit.Records").textContent).toContain("WhoRiley");
    first.unmount();

    const withDraft = service([stored("contact", record({ who: "Riley" })), progressWithDrafts({ who: "Draft Dana" })]);
    open(withDraft.client, FORM);
    await waitFor(() => expect(screen.getAllByTestId("Submit.Clear")).toHaveLength(1));
    expect(textOf("who").value).toBe("Draft Dana");
  });

  it("keeps the values and says so when the service refuses the record; the next press is sent", async () => {
    const peer = service();
    peer.state.refuseCreates = 1;
    open(peer.client, FORM);
    await waitFor(() => expect(submitButtons()).toHaveLength(2));
    typeInto("who", "Ada");
    fireEvent.click(submitButtons()[0]);
    expect((await screen.findByTestId("Submit.Error")).textContent).toBe("Your answers were not saved: Not allowed");
    expect(textOf("who").value).toBe("Ada");
    expect(screen.queryByTestId("Submit.Clear")).toBeNull();
    expect(screen.queryByTestId("Submit.Records")).toBeNull();

    fireEvent.click(submitButtons()[0]);
    await waitFor(() => expect(peer.creates).toHaveLength(1));
    await waitFor(() => expect(screen.queryByTestId("Submit.Error")).toBeNull());
    expect(screen.getAllByTestId("Submit.Clear")).toHaveLength(1);
  });

  it("clears the fields with Start new, and the next press creates a new record beside the old one", async () => {
    const peer = service([stored("contact", record({ who: "Riley", more: false }))]);
    open(peer.client, FORM);
    await waitFor(() => expect(textOf("who").value).toBe("Riley"));
    fireEvent.click(screen.getByTestId("Submit.Clear"));
    expect(await screen.findByText("Clear submission?")).toBeTruthy();
    fireEvent.click(screen.getByText("Start new"));
    await waitFor(() => expect(textOf("who").value).toBe(""));
    expect(screen.queryByTestId("Submit.Clear")).toBeNull();

    typeInto("who", "Sam");
    fireEvent.click(submitButtons()[0]);
    await waitFor(() => expect(peer.creates).toHaveLength(1));
    await waitFor(() => expect(screen.getAllByText(/^Submitted /)).toHaveLength(2));
    expect(peer.deletes).toEqual([]);
    expect(screen.getByTestId("Submit.Records").textContent).toMatch(/WhoSam.*WhoRiley/);
  });

  it("deletes the current record and clears the fields, with a toast once the service has deleted it", async () => {
    const old = stored("contact", record({ who: "Riley", more: false }));
    const peer = service([old]);
    open(peer.client, FORM);
    await waitFor(() => expect(textOf("who").value).toBe("Riley"));
    fireEvent.click(screen.getByTestId("Submit.Clear"));
    fireEvent.click(await screen.findByText("Delete record"));
    await waitFor(() => expect(peer.deletes).toEqual([old.id]));
    expect(await screen.findByText("Interaction deleted")).toBeTruthy();
    expect(textOf("who").value).toBe("");
    await waitFor(() => expect(screen.queryByTestId("Submit.Records")).toBeNull());
  });
});

describe("the current record of a Submit", () => {
  const a = { id: "a", componentId: "s", created: "2026-01-02T00:00:00Z", content: record({ x: 1 }) };
  const b = { id: "b", componentId: "s", created: "2026-01-03T00:00:00Z", content: record({ x: 2 }) };
  const poll = { id: "p", componentId: "s", created: "2026-01-04T00:00:00Z", content: { index: 1 } };
  const other = { id: "o", componentId: "t", created: "2026-01-05T00:00:00Z", content: record({}) };

  it.each([
    ["the newest submit record", [a, b, other], null, [], "b", ["b", "a"]],
    ["none when the newest record is not a submit", [a, poll], null, [], null, ["a"]],
    ["none once set aside", [a, b], null, ["b"], null, ["b", "a"]],
    ["the record made in this view, shown first", [a], { id: "n", componentId: "s", content: record({}) }, [], "n", ["n", "a"]],
    [
      "this view's placeholder, once, beside the cache's optimistic copy of the same press",
      [a, { id: "01J-optimistic", componentId: "s", created: "2026-01-06T00:00:00Z", content: record({}) }],
      { id: "d1:s-optimistic", componentId: "s", content: record({}) },
      [],
      "d1:s-optimistic",
      ["d1:s-optimistic", "a"],
    ],
  ])("is %s", (_case, interactions, local, aside, currentId, rowIds) => {
    const view = submitView(componentRecords(interactions, "s"), local, new Set(aside));
    expect(view.current?.id ?? null).toBe(currentId);
    expect(view.rows.map((row) => row.id)).toEqual(rowIds);
  });
});

const item = (kind: string, label: string, body: string) => `<${kind}.Item label="${label}">\n\n${body}\n\n</${kind}.Item>`;
const text = (name: string, extra = "") => `<Input.Text name="${name}" label="${name}" ${extra}/>`;

describe("the range of a Submit through layout blocks", () => {
  it.each([
    ["a field in a closed tab", `<Tabs>\n${item("Tabs", "A", text("a"))}\n${item("Tabs", "B", text("b"))}\n</Tabs>\n\n<Submit id="s" />`, { a: "", b: "" }],
    ["a field in a closed accordion item", `<Accordion>\n${item("Accordion", "A", text("a"))}\n</Accordion>\n\n<Submit id="s" />`, { a: "" }],
    ["a field in a closed dialog", `<Dialog label="More">\n\n${text("a")}\n\n</Dialog>\n\n<Submit id="s" />`, { a: "" }],
    ["a field on a slide not shown", `<Carousel>\n${item("Carousel", "A", text("a"))}\n${item("Carousel", "B", text("b"))}\n</Carousel>\n\n<Submit id="s" />`, { a: "", b: "" }],
    [
      "no field hidden by a condition inside a tab",
      `<Tabs>\n${item("Tabs", "A", `${text("a")}\n\n${text("b", 'visibleWhen={{ a: "yes" }} required ')}`)}\n</Tabs>\n\n<Submit id="s" />`,
      { a: "" },
    ],
    [
      "only the fields after the previous Submit",
      `${text("a")}\n\n<Submit id="first" />\n\n<Tabs>\n${item("Tabs", "A", text("b"))}\n${item("Tabs", "B", text("c"))}\n</Tabs>\n\n<Submit id="s" />`,
      { b: "", c: "" },
    ],
    ["every step's fields", `<Steps>\n${item("Steps", "One", text("a"))}\n${item("Steps", "Two", text("b"))}\n</Steps>\n\n<Submit id="s" />`, { a: "", b: "" }],
    ["nothing of a tab after it", `${text("a")}\n\n<Submit id="s" />\n\n<Tabs>\n${item("Tabs", "A", text("b"))}\n</Tabs>`, { a: "" }],
  ])("holds %s", async (_case, document, values) => {
    const peer = service();
    open(peer.client, document);
    await waitFor(() => expect(submitButtons().length).toBeGreaterThan(0));
    fireEvent.click(submitButtons().at(-1)!);
    await waitFor(() => expect(peer.creates).toHaveLength(1));
    expect(peer.creates[0]).toEqual({ componentId: "s", content: record(values) });
  });

  it("keeps what a reader typed in panes that were closed again, and opens the pane of a required field left empty", async () => {
    const peer = service();
    open(
      peer.client,
      [
        `<Tabs>\n${item("Tabs", "One", text("first"))}\n${item("Tabs", "Two", text("second"))}\n</Tabs>`,
        `<Accordion>\n${item("Accordion", "More", text("third", "required "))}\n</Accordion>`,
        `<Dialog label="Extra">\n\n${text("fourth")}\n\n</Dialog>`,
        '<Submit id="all" />',
      ].join("\n\n"),
    );
    await screen.findByTestId("InputField.first");
    typeInto("first", "one");
    fireEvent.click(screen.getByTestId("Tabs.Tab:1"));
    typeInto("second", "two");
    fireEvent.click(screen.getByTestId("Tabs.Tab:0"));
    fireEvent.click(screen.getByTestId("Dialog.Trigger"));
    typeInto("fourth", "four");
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });

    expect(screen.queryByTestId("AccordionItem.Content:0")).toBeNull();
    fireEvent.click(screen.getByTestId("Submit.Button"));
    // The closed item holding the empty required field opens at its message.
    const pane = await screen.findByTestId("AccordionItem.Content:0");
    expect(within(pane).getByText("This field is required")).toBeTruthy();
    expect(peer.creates).toEqual([]);

    typeInto("third", "three");
    fireEvent.click(screen.getByTestId("Submit.Button"));
    await waitFor(() => expect(peer.creates).toHaveLength(1));
    expect(peer.creates[0]).toEqual({ componentId: "all", content: record({ first: "one", second: "two", third: "three", fourth: "four" }) });
    // One press, one record, one row.
    await waitFor(() => expect(screen.getAllByText(/^Submitted /)).toHaveLength(1));
  });

  it("moves to the step of a required field left empty", async () => {
    const peer = service();
    open(peer.client, `<Steps>\n${item("Steps", "One", text("a"))}\n${item("Steps", "Two", text("b", "required "))}\n</Steps>\n\n<Submit id="s" />`);
    expect((await screen.findByTestId("Steps.ProgressLabel")).textContent).toBe("1 of 2");
    fireEvent.click(screen.getByTestId("Submit.Button"));
    await waitFor(() => expect(screen.getByTestId("Steps.ProgressLabel").textContent).toBe("2 of 2"));
    expect(within(screen.getByTestId("Steps.Step.1")).getByText("This field is required")).toBeTruthy();
  });
});
