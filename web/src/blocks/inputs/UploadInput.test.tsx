import { ApolloProvider } from "@apollo/client";
import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { DocumentFormStateProvider } from "@/documents/form/DocumentFormState";
import { createDocumentFormStore } from "@/documents/form/formStore";
import { startFileStore, type FileStore } from "@/data/testing/fileStore";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { stubObjectUrls } from "../../../tests/support/objectUrls";

// The service answers on later turns; a loaded machine needs more than the default second.
configure({ asyncUtilTimeout: 10_000 });

let files: FileStore;
beforeAll(async () => {
  files = await startFileStore();
  stubObjectUrls("blob:preview");
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await files.close();
});
afterEach(() => {
  files.status = 200;
});

// The uploader sends the file to a real loopback object store, which can refuse it.
function renderUpload() {
  const store = createDocumentFormStore();
  const requested: Record<string, unknown>[] = [];
  const { client } = createScriptedClient({
    CreateSignedUrl: (variables) => {
      requested.push(variables);
      return { createSignedUrl: { __typename: "SignedUrl", signedUrl: `${files.origin}/uploads/up_9.png?sig=1`, key: "up_9.png", extension: "png", name: "up_9.png" } };
    },
  });
  render(
    <ApolloProvider client={client}>
      <NextTamaguiProvider>
        <DocumentFormStateProvider store={store}>
          <MdxDocument doc={{ id: "d1", viewerInteractions: { nodes: [] } }}>{'<Input.Upload name="photo" label="Photo" mediaType="Image" />'}</MdxDocument>
        </DocumentFormStateProvider>
      </NextTamaguiProvider>
    </ApolloProvider>,
  );
  const field = within(screen.getByTestId("InputField.photo"));
  const choose = () =>
    fireEvent.change(field.getByTestId("MediaInput.Item.ChooseImage"), {
      target: { files: [new File([new Uint8Array([7, 7])], "kiln.png", { type: "image/png" })] },
    });
  return { field, choose, requested, value: () => store.getSnapshot().values.photo };
}

describe("Input.Upload", () => {
  it("stores the uploaded file and shows it on a card, which Clear removes", async () => {
    const { field, choose, requested, value } = renderUpload();
    expect(field.getByTestId("upload-input-open").textContent).toBe("Upload file");
    choose();
    await waitFor(() => expect(field.getByTestId("upload-input-value").textContent).toContain("kiln.png"));
    // A public field: no private target is asked for.
    expect(requested).toEqual([expect.objectContaining({ mimeType: "image/png" })]);
    expect(requested[0]).not.toHaveProperty("docId");
    expect(value()).toMatchObject({ id: "up_9.png", name: "kiln.png", kind: "image", uri: `${files.origin}/uploads/up_9.png` });
    expect(field.getByTestId("upload-input-value").textContent).toContain("image/png • image");
    expect(field.getByTestId("upload-input-open").textContent).toBe("Replace upload");
    fireEvent.click(field.getByTestId("upload-input-clear"));
    expect(value()).toBeNull();
    expect(field.queryByTestId("upload-input-value")).toBeNull();
  });

  it("is the control of its label and named by the label and what it does", async () => {
    const { field } = renderUpload();
    expect(field.getByLabelText("Photo")).toBe(field.getByTestId("upload-input-open"));
    await waitFor(() => expect(field.getByRole("button", { name: "Photo Upload file" })).toBe(field.getByTestId("upload-input-open")));
  });

  it("keeps no file when the store refuses the upload, and says so", async () => {
    const { field, choose, value } = renderUpload();
    files.status = 403;
    choose();
    expect(await field.findByRole("alert")).toHaveProperty("textContent", "The file could not be uploaded: The file store refused the upload (status 403)");
    expect(value()).toBeNull();
    expect(field.queryByTestId("upload-input-value")).toBeNull();
    expect(field.getByTestId("upload-input-open").textContent).toBe("Upload file");
  });
});
