// @vitest-environment jsdom
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { startFileStore, type FileStore } from "@/data/testing/fileStore";
import { init } from "@/i18n/localisation";
import { createBrowserAsset, getAssetName, getClipboardFiles, readPastedFiles } from "./assets";
import { getMediaComponentProps, inferMediaKind, isEditorUploadMimeType, usesMarkdownImageSyntax } from "./media";
import upload, { getUploadedFileUrl, uploadMimeType, type CreateSignedUrlMutation } from "./upload";

describe("upload addresses and media kinds", () => {
  it.each([
    ["a signed address loses its query", "https://files.velkora.test/up/a.png?X-Amz-Signature=abc&x=1", "https://files.velkora.test/up/a.png"],
    ["a regional bucket host becomes the global one", "https://media.s3.eu-west-1.amazonaws.com/a.png?sig=1", "https://media.s3.amazonaws.com/a.png"],
    ["the dash form of a regional host too", "https://media.s3-us-west-2.amazonaws.com/k/a.png", "https://media.s3.amazonaws.com/k/a.png"],
    ["the global host stays", "https://media.s3.amazonaws.com/a.png", "https://media.s3.amazonaws.com/a.png"],
    ["a text that is no URL only loses its query", "up/a.png?sig=1", "up/a.png"],
  ])("%s", (_name, signed, expected) => {
    expect(getUploadedFileUrl(signed)).toBe(expected);
  });

  it.each([
    [{ mimeType: "image/png" }, "image"],
    [{ mimeType: "application/octet-stream", uri: "https://x.test/clip.webm" }, "video"],
    [{ uri: "https://x.test/clip.WEBM?x=1#t" }, "video"],
    [{ uri: "data:AUDIO/ogg;base64,AAAA" }, "audio"],
    [{ uri: "https://x.test/song.flac" }, "audio"],
    [{ uri: "https://x.test/report.pdf" }, "file"],
    [{}, "file"],
  ])("kind of %j is %s", (input, kind) => {
    expect(inferMediaKind(input)).toBe(kind);
  });

  it("describes an uploaded file for its media component", () => {
    expect(getMediaComponentProps({ id: "k", name: "summer_beach-trip.jpeg", uri: "https://x.test/k.jpeg", mimeType: "image/jpeg" })).toEqual({
      altText: "summer beach trip",
      href: "https://x.test/k.jpeg",
      src: "https://x.test/k.jpeg",
      source: { uri: "https://x.test/k.jpeg" },
      mimeType: "image/jpeg",
      name: "summer_beach-trip.jpeg",
    });
    expect(getMediaComponentProps({ id: "k", kind: "video" }).altText).toBe("Video");
    expect(getMediaComponentProps({ id: "k" }).altText).toBe("File");
    expect(["Image", "Photos", "Video", "Audio", "File", "Chart"].map(usesMarkdownImageSyntax)).toEqual([true, true, true, true, false, false]);
    expect(["image/gif", "application/pdf", "video/mp4"].map(isEditorUploadMimeType)).toEqual([true, true, false]);
  });
});

describe("browser assets", () => {
  it("names an unnamed pasted image after its place and subtype, and refuses types it does not take", () => {
    const objectUrl = vi.fn(() => "blob:preview");
    vi.stubGlobal("URL", Object.assign(URL, { createObjectURL: objectUrl }));
    const png = new File([new Uint8Array([1, 2, 3])], "", { type: " IMAGE/PNG " });
    expect(createBrowserAsset(png, 0)).toMatchObject({
      name: "pasted-file-1.png",
      fileName: "pasted-file-1.png",
      mimeType: "image/png",
      type: "image",
      size: 3,
      predictedFileSize: 3,
      uri: "blob:preview",
    });
    expect(createBrowserAsset(new File(["%PDF"], "a.pdf", { type: "application/pdf" }), 2)).toMatchObject({ name: "a.pdf", type: "file", uri: undefined });
    expect(createBrowserAsset(new File(["PK"], "a.zip", { type: "application/zip" }), 0)).toBeNull();
    expect(createBrowserAsset(new File(["x"], "notes"), 0)).toBeNull();
    expect(createBrowserAsset(new File(["PK"], "a.zip", { type: "application/zip" }), 0, { isSupportedMimeType: () => true })).not.toBeNull();
    vi.unstubAllGlobals();
  });

  it("takes the clipboard's file items, else its file list, and names assets by their first known name", () => {
    const file = new File(["a"], "a.png", { type: "image/png" });
    const withItems = { items: [{ kind: "string", getAsFile: () => null }, { kind: "file", getAsFile: () => file }], files: [] } as unknown as DataTransfer;
    const withFiles = { items: [], files: [file] } as unknown as DataTransfer;
    expect(getClipboardFiles(withItems)).toEqual([file]);
    expect(getClipboardFiles(withFiles)).toEqual([file]);
    expect(getClipboardFiles(null)).toEqual([]);
    expect(getAssetName({ filename: "b", name: "c" })).toBe("b");
    expect(getAssetName({})).toBe("file");
  });

  describe("files of a paste", () => {
    const picture = new File(["a"], "a.png", { type: "image/png" });
    const transfer = (types: string[], files: File[] = []) => ({ types, items: [], files }) as unknown as DataTransfer;
    const item = (types: Record<string, string>) => ({ types: Object.keys(types), getType: async (type: string) => new Blob([types[type]!], { type }) });
    const system = { read: vi.fn(async () => [item({ "text/plain": "caption" }), item({ "text/html": "<img>", "image/png": "png bytes" })]) };
    const shown = async (files: Promise<File[]> | null) => (files ? (await files).map((file) => [file.type, file.name, file.size]) : null);

    it.each<[string, DataTransfer | null, { read: () => Promise<unknown[]> } | undefined, unknown, boolean]>([
      ["the event's own files, the system's clipboard unread", transfer(["Files"], [picture]), system, [["image/png", "a.png", 1]], false],
      ["text is left to the editor", transfer(["text/plain"]), system, null, false],
      ["an empty paste reads the system's clipboard for what is not text", transfer([]), system, [["image/png", "", 9]], true],
      ["a refused read holds no files", transfer([]), { read: async () => Promise.reject(new DOMException("no", "NotAllowedError")) }, [], false],
      ["without the clipboard interface the paste is the editor's", transfer([]), undefined, null, false],
      ["no clipboard data at all", null, system, null, false],
    ])("%s", async (_name, data, clipboard, expected, read) => {
      system.read.mockClear();
      expect(await shown(readPastedFiles(data, clipboard as never))).toEqual(expected);
      expect(system.read).toHaveBeenCalledTimes(read ? 1 : 0);
    });
  });

  it.each([
    ["the file data's type", { file: new Blob(["x"], { type: "image/webp" }), mimeType: "image/png" }, "image/webp"],
    ["the data: URI's type", { uri: "data:image/gif;base64,R0lG", mimeType: "image/png" }, "image/gif"],
    ["the asset's own type", { mimeType: "audio/mpeg" }, "audio/mpeg"],
    ["a photo", { type: "photo" as const }, "image/jpeg"],
    ["a video", { type: "video" as const }, "video/mp4"],
    ["an audio", { type: "audio" as const }, "audio/aac"],
    ["anything else", { type: "file" as const }, "application/octet-stream"],
  ])("upload type from %s", (_name, asset, expected) => {
    expect(uploadMimeType(asset)).toBe(expected);
  });
});

describe("uploading to the file store", () => {
  let store: FileStore;

  beforeAll(async () => {
    store = await startFileStore();
  });

  afterAll(() => store.close());

  function signer(key: string) {
    return vi.fn<CreateSignedUrlMutation>(async () => ({
      data: { createSignedUrl: { signedUrl: `${store.origin}/uploads/${key}?signature=s`, key, extension: "png", name: key } },
    }));
  }

  it("asks for a public address, PUTs the bytes with their type and reports progress up to 1", async () => {
    const createSignedUrl = signer("up_1.png");
    const progress: number[] = [];
    const bytes = new Uint8Array([137, 80, 78, 71, 1, 2, 3, 4]);
    const record = await upload({
      asset: { file: new Blob([bytes], { type: "image/png" }), uri: "blob:local", name: "cat.png", width: 4, height: 2 },
      createSignedUrl,
      onProgress: (fraction) => progress.push(fraction),
    });
    expect(createSignedUrl).toHaveBeenCalledWith({ variables: { mimeType: "image/png" } });
    expect(store.stored.at(-1)).toEqual({ path: "/uploads/up_1.png?signature=s", type: "image/png", bytes: Buffer.from(bytes) });
    expect(progress[0]).toBe(0.5);
    expect(progress.at(-1)).toBe(1);
    expect(progress.every((value, i) => i === 0 || value >= progress[i - 1])).toBe(true);
    expect(record).toEqual({
      id: "up_1.png",
      mimeType: "image/png",
      kind: "image",
      name: "cat.png",
      originalName: "cat.png",
      width: 4,
      height: 2,
      size: 8,
      uri: `${store.origin}/uploads/up_1.png`,
      localUri: "blob:local",
    });
  });

  it("uploads a data: URI privately: the record carries no address and the name falls back to the key", async () => {
    const createSignedUrl = signer("up_2.png");
    const record = await upload({
      asset: { uri: "data:image/png;base64,iVBORw0KGgo=", size: 8 },
      createSignedUrl,
      privateTarget: { docId: "d1", fieldName: "photo" },
    });
    expect(createSignedUrl).toHaveBeenCalledWith({
      variables: { mimeType: "image/png", access: "PRIVATE", docId: "d1", fieldName: "photo", originalName: "file" },
    });
    expect(store.stored.at(-1)?.bytes).toEqual(Buffer.from("iVBORw0KGgo=", "base64"));
    expect(record).toMatchObject({ id: "up_2.png", name: "up_2.png", private: true, kind: "image" });
    expect(record).not.toHaveProperty("uri");
  });

  it("fails when the store refuses the bytes or the asset has none, and when no address comes back", async () => {
    store.status = 403;
    await expect(upload({ asset: { file: new Blob(["x"], { type: "text/plain" }) }, createSignedUrl: signer("up_3.txt") })).rejects.toThrow("status 403");
    store.status = 200;
    await expect(upload({ asset: { uri: "blob:gone" }, createSignedUrl: signer("up_4") })).rejects.toThrow("no data");
    await expect(upload({ asset: { file: new Blob(["x"]) }, createSignedUrl: async () => ({ data: { createSignedUrl: null } }) })).rejects.toThrow("no upload address");
  });

  it("says why an upload failed in the reader's language", async () => {
    await init("de");
    try {
      store.status = 403;
      await expect(upload({ asset: { file: new Blob(["x"], { type: "text/plain" }) }, createSignedUrl: signer("up_5.txt") })).rejects.toThrow(
        "Der Dateispeicher hat das Hochladen abgelehnt (Status 403)",
      );
      store.status = 200;
      await expect(upload({ asset: { uri: "blob:gone" }, createSignedUrl: signer("up_6") })).rejects.toThrow("Diese Datei enthält keine Daten zum Hochladen");
      await expect(upload({ asset: { file: new Blob(["x"]) }, createSignedUrl: async () => ({ data: { createSignedUrl: null } }) })).rejects.toThrow(
        "Der Dienst hat keine Adresse zum Hochladen geliefert",
      );
    } finally {
      store.status = 200;
      await init("en");
    }
  });
});
