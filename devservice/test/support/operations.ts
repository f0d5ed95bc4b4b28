// The client's operation documents, read from the web application's tree, sent as the client sends them: the
// operation followed by every fragment it spreads, directly or not, each once.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Kind, parse, visit, type DefinitionNode, type FragmentDefinitionNode, type OperationDefinitionNode } from 'graphql';

export const OPERATIONS_DIR = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'web', 'src', 'data', 'operations');

export interface OperationFile {
  folder: string;
  file: string;
  text: string;
  definitions: readonly DefinitionNode[];
}

export function operationFiles(): OperationFile[] {
  return readdirSync(OPERATIONS_DIR, { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .flatMap((folder) =>
      readdirSync(join(OPERATIONS_DIR, folder.name))
        .filter((file) => file.endsWith('.graphql'))
        .map((file) => {
          const text = readFileSync(join(OPERATIONS_DIR, folder.name, file), 'utf8');
          return { folder: folder.name, file, text, definitions: parse(text).definitions };
        }),
    );
}

function spreads(definition: DefinitionNode): string[] {
  const names: string[] = [];
  visit(definition, { FragmentSpread: (node) => void names.push(node.name.value) });
  return names;
}

export class OperationCatalogue {
  readonly fragments = new Map<string, { definition: FragmentDefinitionNode; text: string }>();
  readonly operations = new Map<string, { definition: OperationDefinitionNode; text: string }>();

  constructor(files: OperationFile[] = operationFiles()) {
    for (const file of files) {
      for (const definition of file.definitions) {
        if (definition.kind === Kind.FRAGMENT_DEFINITION) {
          this.fragments.set(definition.name.value, { definition, text: file.text });
        } else if (definition.kind === Kind.OPERATION_DEFINITION && definition.name !== undefined) {
          this.operations.set(definition.name.value, { definition, text: file.text });
        }
      }
    }
  }

  /** Fragment names an operation needs, in first-use order; unknown names are reported, not skipped. */
  fragmentsOf(definition: DefinitionNode): { names: string[]; missing: string[] } {
    const names: string[] = [];
    const missing: string[] = [];
    const pending = spreads(definition);
    while (pending.length > 0) {
      const name = pending.shift()!;
      if (names.includes(name) || missing.includes(name)) continue;
      const fragment = this.fragments.get(name);
      if (fragment === undefined) {
        missing.push(name);
        continue;
      }
      names.push(name);
      pending.push(...spreads(fragment.definition));
    }
    return { names, missing };
  }

  /** The text the client sends for the named operation. */
  document(operationName: string): string {
    const operation = this.operations.get(operationName);
    if (operation === undefined) throw new Error(`no client operation ${operationName}`);
    const { names, missing } = this.fragmentsOf(operation.definition);
    if (missing.length > 0) throw new Error(`${operationName} spreads unknown fragments ${missing.join(', ')}`);
    return [operation.text.trim(), ...names.map((name) => this.fragments.get(name)!.text.trim())].join('\n\n');
  }
}
