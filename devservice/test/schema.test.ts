import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Kind, parse, validate } from 'graphql';
import { loadSchema } from '../src/graphql/sdl.ts';
import { OperationCatalogue, operationFiles } from './support/operations.ts';

const schema = loadSchema();
const files = operationFiles();
const catalogue = new OperationCatalogue(files);

describe('the client operation documents', () => {
  test('are one definition a file, named after it, each name defined once', () => {
    const seen = new Map<string, string>();
    for (const file of files) {
      assert.equal(file.definitions.length, 1, `${file.folder}/${file.file} holds one definition`);
      const definition = file.definitions[0]!;
      assert.ok(definition.kind === Kind.FRAGMENT_DEFINITION || definition.kind === Kind.OPERATION_DEFINITION);
      const name = definition.name!.value;
      assert.equal(file.file, `${name}.graphql`);
      assert.equal(seen.get(name), undefined, `${name} is defined in ${seen.get(name)} and ${file.folder}`);
      seen.set(name, file.folder);
    }
  });

  test('count 41 fragments, 40 queries, 36 mutations and one subscription', () => {
    const byKind = { fragment: 0, query: 0, mutation: 0, subscription: 0 };
    for (const file of files) {
      const definition = file.definitions[0]!;
      if (definition.kind === Kind.FRAGMENT_DEFINITION) byKind.fragment++;
      else if (definition.kind === Kind.OPERATION_DEFINITION) byKind[definition.operation]++;
    }
    assert.deepEqual(byKind, { fragment: 41, query: 40, mutation: 36, subscription: 1 });
  });

  test('every operation, sent with its fragments, validates against the schema', () => {
    const failures: string[] = [];
    for (const name of catalogue.operations.keys()) {
      for (const error of validate(schema, parse(catalogue.document(name)))) failures.push(`${name}: ${error.message}`);
    }
    assert.deepEqual(failures, []);
  });

  test('every fragment is used by some operation', () => {
    const used = new Set([...catalogue.operations.values()].flatMap((o) => catalogue.fragmentsOf(o.definition).names));
    assert.deepEqual([...catalogue.fragments.keys()].filter((name) => !used.has(name)), []);
  });

  test('a document with a conflicting overlap or an unknown field is refused, so the check has teeth', () => {
    const cases = [
      '{ node(id: "x") { ... on Doc { userId } ... on Share { userId: role } } }',
      '{ viewer { noSuchField } }',
      'query($f: ExportDocFormat!) { node(id: "x") { ... on Doc { exportUrl(format: $f, pagePath: 3) } } }',
    ];
    for (const text of cases) assert.notEqual(validate(schema, parse(text)).length, 0, text);
  });
});
