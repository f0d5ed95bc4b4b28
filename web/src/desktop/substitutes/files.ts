// The file system and the document picker: the page holds no files of its own; exports go through the native
// save dialog instead.
export const Paths = { cache: "/tmp/", document: "/tmp/" } as const;

export const downloadAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });
export const getInfoAsync = async (uri: string, ..._options: unknown[]) => ({
  exists: uri !== "",
  isDirectory: false,
  size: 0,
  uri,
});
export const getDocumentAsync = async (..._options: unknown[]) => ({ assets: [] as never[], canceled: true });

type UriPart = string | { uri: string };
const partText = (part: UriPart) => (typeof part === "string" ? part : part.uri);
const joinUri = (parts: UriPart[]) => parts.map(partText).join("/").replace(/\/+/g, "/");

export class Directory {
  uri: string;
  constructor(...parts: UriPart[]) {
    this.uri = joinUri(parts);
  }
}

export class File {
  uri: string;
  constructor(...parts: UriPart[]) {
    this.uri = joinUri(parts);
  }
  move(destination: UriPart): void {
    this.uri = partText(destination);
  }
  delete(): void {}
  write(_content: unknown): void {}
  static async downloadFileAsync(_url: string, destination: UriPart): Promise<File> {
    return new File(destination);
  }
}
