import { readFileSync } from 'node:fs';
import { buildSchema, type GraphQLSchema } from 'graphql';

export const SDL_PATH = new URL('./schema.graphql', import.meta.url);

export function loadSchema(): GraphQLSchema {
  return buildSchema(readFileSync(SDL_PATH, 'utf8'));
}
