import { act, fireEvent, render, screen } from "@testing-library/react";
import { useContext, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { MarkdownText } from "@/blocks/markdown/textStyle";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { useDocumentFormState } from "@/documents/form/DocumentFormState";
import { useInputRegistration } from "@/documents/form/fieldRegistration";
import { validateRequiredFields } from "@/documents/form/validation";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { PROGRESS_COMPONENT_ID, type ProgressInteraction } from "@/documents/progress/docRuntimeRecord";
import { useBlockState } from "@/documents/progress/DocumentProgress";
import { DocumentProgressPersistenceContext, type DocumentProgressPersistence } from "@/documents/progress/progressPersistence";
import { ConditionalVisibilityContext, useMdxPreview } from "./contexts";
import { MdxDocument, type MdxDocumentProps } from "./MdxDocument";
import { withConditionals } from "./withConditionals";

// A minimal field and Submit, shaped like the real blocks, to drive the runtime.
function TestField({ label, name, required }: { label?: string; name?: string; required?: boolean }) {
  const field = useInputRegistration({ label, name, required });
  const visible = useContext(ConditionalVisibilityContext);
  return (
    <label>
      {label}
      <input
        data-testid={`field:${field.finalName}`}
        data-required={String(required === true)}
        data-active={String(visible)}
        value={typeof field.value === "string" ? field.value : ""}
        onChange={(event) => field.updateValue(event.target.value)}
      />
      {field.error ? <span data-testid={`error:${field.finalName}`}>{field.error}</span> : null}
    </label>
  );
}

function TestSubmit({ id }: { id: string }) {
  const form = useDocumentFormState();
  const [order] = useState(() => form.createSubmitRegistryOrder());
  form.registerSubmitBoundary(`submit_${id}`, id, order);
  const [scope, setScope] = useState<string[] | null>(null);
  return (
    <button
      data-testid={`submit:${id}`}
      onClick={() => {
        const fields = form.getSubmitFieldScope(id);
        if (validateRequiredFields({ fieldNames: fields, required: form.required, values: form.values, setError: form.setError })) setScope(fields);
      }}
    >
      {scope ? `sent ${scope.join(",")}` : "send"}
    </button>
  );
}

function TestTabs({ id }: { id: string }) {
  const [state, save] = useBlockState(`tabs:${id}`);
  const preview = useMdxPreview();
  return (
    <button data-testid="tabs" data-preview={String(preview)} onClick={() => save({ value: "second" })}>
      {String(state?.value ?? "first")}
    </button>
  );
}

const components: ComponentMap = {
  Input: { Field: withConditionals(TestField, { preserveHidden: true }) },
  Note: withConditionals(({ children }: { children?: React.ReactNode }) => <MarkdownText testID="note">{children}</MarkdownText>),
  Submit: withConditionals(TestSubmit),
  Tabs: TestTabs,
} as unknown as ComponentMap;

function fakePersistence() {
  const calls: Array<{ op: string; content: unknown }> = [];
  const persistence: DocumentProgressPersistence = {
    createInteraction: async (input) => {
      calls.push({ op: "create", content: input.content });
      return { id: "srv-1", componentId: PROGRESS_COMPONENT_ID, content: input.content };
    },
    updateInteraction: async (input) => {
      calls.push({ op: "update", content: input.content });
      return { id: input.id, componentId: PROGRESS_COMPONENT_ID, content: input.content };
    },
    writeCachedProgress: () => {},
    persistCache: () => {},
  };
  return { persistence, calls };
}

function renderDocument(text: string, props: Partial<MdxDocumentProps> = {}, persistence?: DocumentProgressPersistence) {
  return render(
    <NextTamaguiProvider>
      <DocumentProgressPersistenceContext.Provider value={persistence ?? null}>
        <MdxDocument doc={null} components={components} {...props}>
          {text}
        </MdxDocument>
      </DocumentProgressPersistenceContext.Provider>
    </NextTamaguiProvider>,
  );
}

const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });

afterEach(() => vi.useRealTimers());

describe("document view", () => {
  it.each([
    ["Hello {name}", "Unable to preview MDX: Expressions are not allowed in documents: {name}"],
    ["import a from 'b'", "Unable to preview MDX: Imports and exports are not allowed in documents"],
    ["<Note>never closed", /^Unable to preview MDX: .+/],
  ])("shows one failure text for %j", (text, failure) => {
    renderDocument(text);
    expect(screen.getByTestId("MdxDocument").textContent).toMatch(failure);
  });

  it("renders an empty text and shows unknown components as text", () => {
    renderDocument("");
    expect(screen.getByTestId("MdxDocument").textContent).toBe("");
    renderDocument('Before <Widget size="2">inside</Widget> after');
    expect(screen.getAllByTestId("MdxDocument")[1].textContent).toBe('Before <Widget size="2">inside</Widget> after');
  });

  it("names fields by their labels and shows blocks by the conditions on them", () => {
    renderDocument('<Input.Field label="First name" />\n\n<Input.Field label="First name" />\n\n<Note visibleWhen={{"First name": "Ada"}}>Hi Ada</Note>\n\n<Note visibleWhen={{firstName2: "*"}}>second</Note>');
    expect(screen.getByTestId("field:firstName")).toBeTruthy();
    expect(screen.getByTestId("field:firstName2")).toBeTruthy();
    expect(screen.queryByTestId("note")).toBeNull();
    type("field:firstName", "Ada");
    expect(screen.getByTestId("note").textContent).toBe("Hi Ada");
    type("field:firstName2", "x");
    expect(screen.getAllByTestId("note")).toHaveLength(2);
  });

  it("keeps a hidden field's value, makes it not required and leaves it out of its Submit", () => {
    renderDocument(
      '<Input.Field name="show" />\n\n<Input.Field name="extra" required visibleWhen={{show: "yes"}} />\n\n<Input.Field name="email" required />\n\n<Submit id="send" />',
    );
    type("field:show", "yes");
    type("field:extra", "kept");
    type("field:show", "no");
    const extra = screen.getByTestId("field:extra");
    expect([extra.getAttribute("data-required"), extra.getAttribute("data-active")]).toEqual(["false", "false"]);
    fireEvent.click(screen.getByTestId("submit:send"));
    expect(screen.getByTestId("error:email").textContent).toBe("This field is required");
    expect(screen.queryByTestId("error:extra")).toBeNull();
    type("field:email", "ada@example.com");
    expect(screen.queryByTestId("error:email")).toBeNull();
    fireEvent.click(screen.getByTestId("submit:send"));
    expect(screen.getByTestId("submit:send").textContent).toBe("sent show,email");
    type("field:show", "yes");
    expect((screen.getByTestId("field:extra") as HTMLInputElement).value).toBe("kept");
  });

  it("fills fields from the reader's saved drafts and saves block state at once", async () => {
    vi.useFakeTimers();
    const fake = fakePersistence();
    const saved: ProgressInteraction = {
      id: "srv-1",
      componentId: PROGRESS_COMPONENT_ID,
      content: { kind: "docRuntime", version: 1, updatedAt: "2026-01-01T00:00:00.000Z", drafts: { email: "draft@example.com" }, components: {}, navigation: {} },
    };
    renderDocument('<Input.Field name="email" />\n\n<Tabs id="t" />', { doc: { id: "doc1", viewerInteractions: { nodes: [saved] } } }, fake.persistence);
    expect((screen.getByTestId("field:email") as HTMLInputElement).value).toBe("draft@example.com");
    fireEvent.click(screen.getByTestId("tabs"));
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByTestId("tabs").textContent).toBe("second");
    expect(fake.calls).toEqual([{ op: "update", content: expect.objectContaining({ components: { "tabs:t": { value: "second" } } }) }]);
  });

  it("keeps state but sends nothing in preview", async () => {
    vi.useFakeTimers();
    const fake = fakePersistence();
    const view = renderDocument('<Tabs id="t" />\n\n<Input.Field name="a" />', { doc: { id: "doc1" }, preview: true }, fake.persistence);
    expect(screen.getByTestId("tabs").getAttribute("data-preview")).toBe("true");
    fireEvent.click(screen.getByTestId("tabs"));
    type("field:a", "x");
    await act(async () => vi.advanceTimersByTimeAsync(20000));
    view.unmount();
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(fake.calls).toEqual([]);
  });

  it("saves pending drafts when the view goes away", async () => {
    vi.useFakeTimers();
    const fake = fakePersistence();
    const view = renderDocument('<Input.Field name="a" />', { doc: { id: "doc1" } }, fake.persistence);
    type("field:a", "typed");
    view.unmount();
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(fake.calls).toEqual([{ op: "create", content: expect.objectContaining({ drafts: { a: "typed" } }) }]);
  });

  it("saves the previous document's unsaved changes when the view moves to another document", async () => {
    vi.useFakeTimers();
    const fake = fakePersistence();
    const view = renderDocument('<Input.Field name="a" />', { doc: { id: "doc1" } }, fake.persistence);
    type("field:a", "typed");
    view.rerender(
      <NextTamaguiProvider>
        <DocumentProgressPersistenceContext.Provider value={fake.persistence}>
          <MdxDocument doc={{ id: "doc2" }} components={components}>
            {'<Input.Field name="a" />'}
          </MdxDocument>
        </DocumentProgressPersistenceContext.Provider>
      </NextTamaguiProvider>,
    );
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(fake.calls).toEqual([{ op: "create", content: expect.objectContaining({ drafts: { a: "typed" } }) }]);
  });
});
