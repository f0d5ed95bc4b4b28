import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { renderToReadableStream } from "react-dom/server";
import { describe, expect, it, vi } from "vitest";
import { useDocumentFormState } from "@/documents/form/DocumentFormState";
import { useInputRegistration } from "@/documents/form/fieldRegistration";
import { validateRequiredFields } from "@/documents/form/validation";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { withConditionals } from "@/documents/runtime/withConditionals";
import { StepsItem } from "@/blocks/questions/StepsItem";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { createModuleLoader, lazyBlock } from "./lazyBlock";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

// A field and a Submit shaped like the real ones: both take their place in the form's order while rendering.
function Field({ name, required }: { name?: string; required?: boolean }) {
  const field = useInputRegistration({ name, required });
  return (
    <label>
      <input data-testid={`field:${field.finalName}`} value={typeof field.value === "string" ? field.value : ""} onChange={(event) => field.updateValue(event.target.value)} />
      {field.error ? <span data-testid={`error:${field.finalName}`}>{field.error}</span> : null}
    </label>
  );
}

function Send({ id }: { id: string }) {
  const form = useDocumentFormState();
  const [order] = useState(() => form.createSubmitRegistryOrder());
  form.registerSubmitBoundary(`submit_${id}`, id, order);
  const [scope, setScope] = useState<string[] | null>(null);
  const send = () => {
    const fields = form.getSubmitFieldScope(id);
    if (validateRequiredFields({ fieldNames: fields, required: form.required, values: form.values, setError: form.setError })) setScope(fields);
  };
  return (
    <button data-testid={`submit:${id}`} onClick={send}>
      {scope ? `sent ${scope.join(",")}` : "send"}
    </button>
  );
}

const fieldModule = { Field };

/** Fields whose module arrives when the test says so; the Submit and the steps' items are loaded with the page. */
function slowFieldBlocks() {
  const arrival = deferred<typeof fieldModule>();
  const importModule = vi.fn(() => arrival.promise);
  const components = {
    Input: { Field: withConditionals(lazyBlock(createModuleLoader(importModule), "Field", "Input.Field"), { preserveHidden: true }) },
    Submit: withConditionals(Send),
    Steps: withConditionals(lazyBlock(createModuleLoader(() => import("@/blocks/questions/Steps")), "Steps", "Steps")),
    "Steps.Item": withConditionals(StepsItem),
  } as unknown as ComponentMap;
  return { components, importModule, arrive: () => act(async () => arrival.resolve(fieldModule)), fail: (error: Error) => act(async () => arrival.reject(error)) };
}

function documentView(text: string, components: ComponentMap) {
  return (
    <NextTamaguiProvider>
      <MdxDocument doc={null} components={components}>
        {text}
      </MdxDocument>
    </NextTamaguiProvider>
  );
}

/** Rendered in an awaited scope, as React asks of a view that waits for its code. */
async function renderDocument(text: string, components: ComponentMap) {
  let view!: ReturnType<typeof render>;
  await act(async () => {
    view = render(documentView(text, components));
  });
  return view;
}

const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });

describe("module loader", () => {
  it("imports a module once however often it is asked, and tries again after a failed import", async () => {
    const importModule = vi.fn<() => Promise<string>>().mockRejectedValueOnce(new Error("offline")).mockResolvedValue("module");
    const loader = createModuleLoader(importModule);
    const first = loader.load();
    expect(loader.load()).toBe(first);
    await expect(first).rejects.toThrow("offline");
    expect(loader.loaded()).toBeNull();
    const second = loader.load();
    expect([second === first, loader.load() === second]).toEqual([false, true]);
    await expect(second).resolves.toBe("module");
    expect(loader.loaded()).toBe("module");
    await loader.load();
    expect(importModule).toHaveBeenCalledTimes(2);
  });
});

describe("a document with blocks loaded on demand", () => {
  it("shows its blocks once they have loaded, in one pass, so a Submit sends exactly the fields before it", async () => {
    const slow = slowFieldBlocks();
    await renderDocument('<Input.Field name="email" required />\n\n<Submit id="send" />\n\n<Input.Field name="later" />', slow.components);
    expect(screen.getByTestId("MdxDocument").textContent).toBe("");
    expect(slow.importModule).toHaveBeenCalledTimes(1);
    await slow.arrive();
    fireEvent.click(await screen.findByTestId("submit:send"));
    expect(screen.getByTestId("error:email").textContent).toBe("This field is required");
    type("field:email", "ada@example.com");
    type("field:later", "x");
    fireEvent.click(screen.getByTestId("submit:send"));
    expect(screen.getByTestId("submit:send").textContent).toBe("sent email");
  });

  it("lets Steps, loaded on demand itself, find its steps and validate the fields loaded inside them", async () => {
    const slow = slowFieldBlocks();
    await renderDocument('<Steps>\n<Steps.Item>\n<Input.Field name="first" required />\n</Steps.Item>\n<Steps.Item>\n<Input.Field name="second" />\n</Steps.Item>\n</Steps>', slow.components);
    await slow.arrive();
    expect((await screen.findByTestId("Steps.ProgressLabel")).textContent).toBe("1 of 2");
    fireEvent.click(screen.getByTestId("Steps.Next"));
    expect(screen.getByTestId("error:first").textContent).toBe("This field is required");
    type("field:first", "done");
    fireEvent.click(screen.getByTestId("Steps.Next"));
    expect(screen.getByTestId("Steps.ProgressLabel").textContent).toBe("2 of 2");
  });

  it("shows the document's failure text when a block cannot be loaded, and loads it again in the next view", async () => {
    const slow = slowFieldBlocks();
    const text = '<Input.Field name="email" />';
    const view = await renderDocument(text, slow.components);
    await slow.fail(new Error("Loading chunk 7 failed"));
    expect((await screen.findByTestId("MdxDocument.Error")).textContent).toBe("Unable to preview MDX: Loading chunk 7 failed");
    view.unmount();
    slow.importModule.mockResolvedValueOnce(fieldModule);
    await renderDocument(text, slow.components);
    expect(await screen.findByTestId("field:email")).toBeTruthy();
    expect(slow.importModule).toHaveBeenCalledTimes(2);
  });

  it("hydrates the exported page without a mismatch while its blocks are still loading in the program", async () => {
    const text = 'Before\n\n<Input.Field name="email" />\n\n<Submit id="send" />';
    const exported = slowFieldBlocks();
    const stream = await renderToReadableStream(documentView(text, exported.components));
    await exported.arrive();
    await stream.allReady;
    const container = document.createElement("div");
    container.innerHTML = await new Response(stream).text();
    document.body.append(container);
    expect(container.querySelector('[data-testid="field:email"]')).not.toBeNull();

    const program = slowFieldBlocks();
    const mismatches: unknown[] = [];
    // Through Testing Library, so that the root is unmounted and the page taken away after the test.
    await act(async () => {
      render(documentView(text, program.components), {
        container,
        hydrate: true,
        onRecoverableError: (error) => mismatches.push(error),
      });
    });
    await program.arrive();
    await screen.findByTestId("field:email");
    type("field:email", "ada@example.com");
    fireEvent.click(screen.getByTestId("submit:send"));
    expect(screen.getByTestId("submit:send").textContent).toBe("sent email");
    expect(mismatches).toEqual([]);
  });
});
