import { Kind, parse, visit, type DefinitionNode, type DocumentNode, type FragmentDefinitionNode } from "graphql";

function spreadNames(definition: DefinitionNode): string[] {
  const names: string[] = [];
  visit(definition, { FragmentSpread: (node) => void names.push(node.name.value) });
  return names;
}

function onlyDefinition(text: string): DefinitionNode {
  const { definitions } = parse(text, { noLocation: true });
  if (definitions.length !== 1) throw new Error(`Expected one definition, found ${definitions.length}`);
  return definitions[0];
}

export interface DocumentComposer {
  /** The operation followed by every fragment it spreads, directly or not, each once, in first-use order. */
  operation(text: string): DocumentNode;
  /** A fragment with the fragments it needs, for reading and writing the cache; the named one comes first. */
  fragment(name: string): DocumentNode;
}

/** Builds documents from one-definition texts; `fragmentTexts` maps each fragment's name to its text. */
export function createDocumentComposer(fragmentTexts: Record<string, string>): DocumentComposer {
  const parsed = new Map<string, FragmentDefinitionNode>();
  const fragmentNamed = (name: string): FragmentDefinitionNode => {
    let definition = parsed.get(name);
    if (!definition) {
      const text = fragmentTexts[name];
      if (text === undefined) throw new Error(`Unknown fragment ${name}`);
      const node = onlyDefinition(text);
      if (node.kind !== Kind.FRAGMENT_DEFINITION || node.name.value !== name) {
        throw new Error(`The text given for fragment ${name} defines something else`);
      }
      definition = node;
      parsed.set(name, definition);
    }
    return definition;
  };

  const withFragments = (head: DefinitionNode): DocumentNode => {
    const included = new Set<string>(head.kind === Kind.FRAGMENT_DEFINITION ? [head.name.value] : []);
    const definitions: DefinitionNode[] = [head];
    const pending = spreadNames(head);
    while (pending.length > 0) {
      const name = pending.shift()!;
      if (included.has(name)) continue;
      included.add(name);
      const definition = fragmentNamed(name);
      definitions.push(definition);
      pending.push(...spreadNames(definition));
    }
    return { kind: Kind.DOCUMENT, definitions };
  };

  return {
    operation(text) {
      const head = onlyDefinition(text);
      if (head.kind !== Kind.OPERATION_DEFINITION) throw new Error("Expected an operation definition");
      return withFragments(head);
    },
    fragment: (name) => withFragments(fragmentNamed(name)),
  };
}

/**
 * A document whose definitions are built the first time they are read. Every page loads the module that holds all
 * of the client's documents, and parsing them all up front cost each page load tens of milliseconds.
 */
export function deferredDocument(build: () => DocumentNode): DocumentNode {
  let built: DocumentNode | undefined;
  return {
    kind: Kind.DOCUMENT,
    get definitions() {
      built ??= build();
      return built.definitions;
    },
  };
}
