// A loopback stand-in for the object store: it takes signed PUTs (after the browser's preflight) and keeps them.
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";

interface StoredObject {
  path: string;
  type?: string;
  bytes: Buffer;
}

export interface FileStore {
  origin: string;
  stored: StoredObject[];
  /** The status the next PUTs are answered with. */
  status: number;
  close(): Promise<void>;
}

export async function startFileStore(): Promise<FileStore> {
  const store = { origin: "", stored: [] as StoredObject[], status: 200 } as FileStore;
  const server: Server = createServer((request, response) => {
    response.setHeader("Access-Control-Allow-Origin", "*");
    response.setHeader("Access-Control-Allow-Methods", "PUT");
    response.setHeader("Access-Control-Allow-Headers", "content-type");
    if (request.method === "OPTIONS") return void response.end();
    const chunks: Buffer[] = [];
    request.on("data", (chunk: Buffer) => chunks.push(chunk));
    request.on("end", () => {
      store.stored.push({ path: request.url ?? "", type: request.headers["content-type"], bytes: Buffer.concat(chunks) });
      response.statusCode = store.status;
      response.end();
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  store.origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  store.close = () => new Promise((resolve) => server.close(() => resolve()));
  return store;
}
