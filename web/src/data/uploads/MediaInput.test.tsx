import { ApolloProvider } from "@apollo/client";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { startFileStore, type FileStore } from "@/data/testing/fileStore";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { MediaInput, type MediaInputHandle, type MediaInputProps } from "./MediaInput";
import { stubObjectUrls } from "../../../tests/support/objectUrls";

let store: FileStore;
let signedUrlAnswer: (variables: Record<string, unknown>) => Record<string, unknown>;

beforeAll(async () => {
  store = await startFileStore();
  stubObjectUrls("blob:preview");
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await store.close();
});
afterEach(() => {
  store.status = 200;
});

function renderInput(props: MediaInputProps) {
  signedUrlAnswer = () => ({
    createSignedUrl: { __typename: "SignedUrl", signedUrl: `${store.origin}/uploads/up_7.png?sig=1`, key: "up_7.png", extension: "png", name: "up_7.png" },
  });
  const { client, calls } = createScriptedClient({ CreateSignedUrl: (variables) => signedUrlAnswer(variables) });
  const handle = createRef<MediaInputHandle>();
  render(
    <ApolloProvider client={client}>
      <MediaInput ref={handle} {...props} />
    </ApolloProvider>,
  );
  return { handle, calls };
}

describe("MediaInput", () => {
  it("opens the file chooser for images at once and uploads the chosen file, reporting progress and the new list", async () => {
    const previous = { id: "up_1.png", name: "old.png" };
    const onUploadSuccess = vi.fn();
    const loading: (number | null)[] = [];
    const { handle } = renderInput({ medias: [previous], onUploadSuccess, onLoading: (asset) => loading.push(asset?.progress ?? null) });
    const chooser = screen.getByTestId("MediaInput.Item.ChooseImage") as HTMLInputElement;
    expect(chooser.accept).toBe("image/*");
    const click = vi.spyOn(chooser, "click");
    act(() => handle.current!.open());
    expect(click).toHaveBeenCalledTimes(1);
    const file = new File([new Uint8Array([1, 2, 3])], "cat.png", { type: "image/png" });
    fireEvent.change(chooser, { target: { files: [file] } });
    await vi.waitFor(() => expect(onUploadSuccess).toHaveBeenCalled());
    const [record, medias] = onUploadSuccess.mock.calls[0];
    expect(record).toMatchObject({ id: "up_7.png", name: "cat.png", uri: `${store.origin}/uploads/up_7.png`, kind: "image" });
    expect(medias).toEqual([previous, record]);
    expect(loading[0]).toBe(0);
    expect(loading.at(-2)).toBe(1);
    expect(loading.at(-1)).toBeNull();
    expect(store.stored.at(-1)?.bytes).toEqual(Buffer.from([1, 2, 3]));
  });

  it("asks for a private address for a private field and hands a failure to onError", async () => {
    const onError = vi.fn();
    const onLoading = vi.fn();
    const { handle } = renderInput({ docId: "d1", fieldName: "cv", private: true, mediaType: "Media", onError, onLoading });
    const requested: Record<string, unknown>[] = [];
    const answer = signedUrlAnswer;
    signedUrlAnswer = (variables) => (requested.push(variables), answer(variables));
    store.status = 403;
    await act(() => handle.current!.uploadAsset({ file: new Blob(["x"], { type: "image/png" }), name: "cv.png" }));
    expect(requested).toEqual([{ mimeType: "image/png", access: "PRIVATE", docId: "d1", fieldName: "cv", originalName: "cv.png" }]);
    // The failed asset comes back with the error, so a host with several uploads knows which one failed.
    expect(onError).toHaveBeenCalledWith(expect.objectContaining({ message: expect.stringContaining("403") }), expect.objectContaining({ name: "cv.png" }));
    expect(onLoading).toHaveBeenLastCalledWith(null);
    expect((screen.getByTestId("MediaInput.Item.ChooseMedia") as HTMLInputElement).accept).toBe(
      "image/*,video/mp4,video/quicktime,video/x-m4v,video/*",
    );
  });

  it.each([
    ["PDF", "application/pdf", new File(["%PDF-1.7"], "brief.pdf", { type: "application/pdf" }), "application/pdf"],
    // Any file will do, and one the system could not type (a Markdown note here) is typed by its extension.
    ["File", null, new File(["# Notes"], "notes.md", { type: "" }), "text/markdown"],
  ])("chooses %s documents with the same chooser, filtered to their types", async (mediaType, accept, file, mimeType) => {
    const onUploadSuccess = vi.fn();
    const { handle } = renderInput({ mediaType, onUploadSuccess });
    const requested: Record<string, unknown>[] = [];
    const answer = signedUrlAnswer;
    signedUrlAnswer = (variables) => (requested.push(variables), answer(variables));
    const chooser = screen.getByTestId(`MediaInput.Item.Choose${mediaType}`) as HTMLInputElement;
    expect(chooser.getAttribute("accept")).toBe(accept);
    const click = vi.spyOn(chooser, "click");
    await act(() => handle.current!.open());
    expect(click).toHaveBeenCalledTimes(1);
    fireEvent.change(chooser, { target: { files: [file] } });
    await vi.waitFor(() => expect(onUploadSuccess).toHaveBeenCalled());
    expect(requested).toEqual([expect.objectContaining({ mimeType })]);
    expect(onUploadSuccess.mock.calls[0][0]).toMatchObject({ name: file.name });
  });

  it.each([
    ["a private file without its document", { private: true, fieldName: "cv" }, new File(["x"], "cv.png", { type: "image/png" }), "A private file can only be uploaded to a saved document."],
    ["a private file without its field", { private: true, docId: "d1" }, new File(["x"], "cv.png", { type: "image/png" }), "A private file can only be uploaded to a saved document."],
    ["a file with neither a type nor an extension", { mediaType: "File" }, new File(["x"], "README", { type: "" }), "The type of README is not known, so it cannot be uploaded."],
  ] as Array<[string, MediaInputProps, File, string]>)("refuses %s with a word, and uploads nothing", async (_case, props, file, message) => {
    const onError = vi.fn();
    const onUploadSuccess = vi.fn();
    const { calls } = renderInput({ ...props, onError, onUploadSuccess });
    const chooser = screen.getByTestId(`MediaInput.Item.Choose${props.mediaType ?? "Image"}`);
    fireEvent.change(chooser, { target: { files: [file] } });
    await vi.waitFor(() => expect(onError).toHaveBeenCalledWith(expect.objectContaining({ message }), expect.objectContaining({ name: file.name })));
    expect(calls.CreateSignedUrl).toBeUndefined();
    expect(onUploadSuccess).not.toHaveBeenCalled();
  });
});
