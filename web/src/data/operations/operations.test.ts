import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { InMemoryCache } from "@apollo/client";
import { buildSchema, Kind, print, validate, type DocumentNode } from "graphql";
import { describe, expect, it } from "vitest";
import { createDocumentComposer, deferredDocument } from "./compose";
import * as operations from "./index";

const folder = import.meta.dirname;
const schemaText = readFileSync(path.join(folder, "..", "..", "..", "..", "devservice", "src", "graphql", "schema.graphql"), "utf8");

function definitionNames(document: DocumentNode): string[] {
  return document.definitions.map((definition) =>
    "name" in definition && definition.name ? definition.name.value : "?",
  );
}

const operationFiles = ["queries", "mutations", "subscriptions"].flatMap((kind) =>
  readdirSync(path.join(folder, kind)).map((file) => path.basename(file, ".graphql")),
);

describe("service documents", () => {
  it("exports every operation file, and each validates against the service schema as sent", () => {
    const schema = buildSchema(schemaText);
    const exported = operations as unknown as Record<string, DocumentNode>;
    for (const name of operationFiles) {
      const document = exported[name];
      expect(document, name).toBeDefined();
      expect(validate(schema, document).map((error) => `${name}: ${error.message}`)).toEqual([]);
    }
  });

  it("appends each fragment once, in first-use order, including fragments of fragments", () => {
    const names = definitionNames(operations.Doc);
    expect(names[0]).toBe("Doc");
    expect(new Set(names).size).toBe(names.length);
    // The operation's own spreads first, in document order; then what they spread; UserSummary only once.
    expect(names.slice(1, 8)).toEqual(["DocItem", "DocShares", "UserSummary", "ShareItem", "PageEditor", "DocBit", "SaveBit"]);
    expect(names).toEqual(expect.arrayContaining(["ArtworkDisplay", "UserSummary", "ShareItem", "ShareBit", "PageOutline"]));
    expect(print(operations.Doc)).toContain("fragment PageOutline on Page");
  });

  it("refuses a spread of an unknown fragment and a file that holds something else", () => {
    const composer = createDocumentComposer({ Named: "fragment Other on User { id }" });
    expect(() => composer.operation("query Q { viewer { ...Missing } }")).toThrow("Unknown fragment Missing");
    expect(() => composer.operation("query Q { viewer { ...Named } }")).toThrow("defines something else");
    expect(() => composer.operation("fragment F on User { id }")).toThrow("Expected an operation definition");
  });

  it("composes a deferred document when it is first read, and keeps what it composed", () => {
    const composer = createDocumentComposer({ Named: "fragment Named on User { id }" });
    const broken = deferredDocument(() => composer.operation("query Q { viewer { ...Missing } }"));
    expect(broken.kind).toBe(Kind.DOCUMENT);
    expect(() => broken.definitions).toThrow("Unknown fragment Missing");
    const document = deferredDocument(() => composer.operation("query Q { viewer { ...Named } }"));
    expect(document.definitions).toBe(document.definitions);
    expect(print(document)).toBe(print(composer.operation("query Q { viewer { ...Named } }")));
  });

  it("gives fragment documents the cache can write and read", () => {
    const cache = new InMemoryCache();
    const fragment = operations.fragmentDocument("UserSummary");
    expect(fragment.definitions[0]).toMatchObject({ kind: Kind.FRAGMENT_DEFINITION, name: { value: "UserSummary" } });
    const user = { __typename: "User", id: "u1", name: "Riley", username: "riley", avatar: null };
    cache.writeFragment({ fragment, fragmentName: "UserSummary", data: user });
    expect(cache.readFragment({ fragment, fragmentName: "UserSummary", id: "User:u1" })).toEqual(user);
  });
});
