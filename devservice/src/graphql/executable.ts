// The SDL with this service's resolvers attached. (The usual helper for this, @graphql-tools/schema, needs a
// newer Node than this project runs on; attaching field resolvers is all that is needed here.)
import { isObjectType, type GraphQLFieldResolver, type GraphQLSchema } from 'graphql';
import type { Notifier } from '../realtime/notifier.ts';
import { chatMutations } from './resolvers/chats.ts';
import { docMutations, docResolvers } from './resolvers/docs.ts';
import { interactionMutations } from './resolvers/interactions.ts';
import { mediaMutations } from './resolvers/media.ts';
import { notificationResolvers } from './resolvers/notifications.ts';
import { pageResolvers } from './resolvers/pages.ts';
import { paymentMutations, paymentResolvers } from './resolvers/payments.ts';
import { projectMutations, projectResolvers } from './resolvers/projects.ts';
import { queryResolvers } from './resolvers/query.ts';
import { shareMutations, shareResolvers } from './resolvers/shares.ts';
import { socialMutations, socialResolvers } from './resolvers/social.ts';
import { userMutations, userResolvers } from './resolvers/users.ts';
import { loadSchema } from './sdl.ts';

type AnyResolver = GraphQLFieldResolver<any, any, any>;
type FieldResolvers = Record<string, AnyResolver | { subscribe: AnyResolver; resolve: AnyResolver }>;
type ResolverMap = Record<string, FieldResolvers>;

function attach(schema: GraphQLSchema, resolvers: ResolverMap): GraphQLSchema {
  for (const [typeName, fields] of Object.entries(resolvers)) {
    const type = schema.getType(typeName);
    if (!isObjectType(type)) throw new Error(`resolvers for ${typeName}, which is not an object type of the schema`);
    const schemaFields = type.getFields();
    for (const [fieldName, resolver] of Object.entries(fields)) {
      const field = schemaFields[fieldName];
      if (field === undefined) throw new Error(`resolver for ${typeName}.${fieldName}, which the schema does not have`);
      if (typeof resolver === 'function') {
        field.resolve = resolver;
      } else {
        field.subscribe = resolver.subscribe;
        field.resolve = resolver.resolve;
      }
    }
  }
  return schema;
}

export function executableSchema(notifier: Notifier): GraphQLSchema {
  const mutations = {
    ...docMutations, ...shareMutations, ...interactionMutations, ...socialMutations, ...projectMutations,
    ...userMutations, ...paymentMutations, ...chatMutations, ...mediaMutations,
  };
  return attach(loadSchema(), {
    ...queryResolvers,
    ...docResolvers,
    ...pageResolvers,
    ...shareResolvers,
    ...userResolvers,
    ...projectResolvers,
    ...socialResolvers,
    ...paymentResolvers,
    ...notificationResolvers(notifier),
    Mutation: mutations,
  });
}
