import { InMemoryCache, type FieldMergeFunction } from "@apollo/client";
import { decodeJsonText } from "@/data/jsonText";
import { pagedConnectionPolicy } from "./pagedConnection";

// Both halves are kept field by field; when only one exists, that one stands.
const mergeWhenBoth: FieldMergeFunction = (existing, incoming, { mergeObjects }) =>
  existing && incoming ? mergeObjects(existing, incoming) : (incoming ?? existing);

// Interaction contents may arrive as their JSON text.
const decodedContent = (content: unknown): unknown => (typeof content === "string" ? decodeJsonText(content) : content);

// The connections the screens page through with "Load more" or by scrolling, by the type that holds them.
const PAGED_CONNECTIONS: Record<string, readonly string[]> = {
  User: ["docs", "projects", "followers", "following", "cards", "saves", "shares", "subscriptions"],
  Device: ["docs", "saves"],
  DocNamespace: ["docs"],
  Doc: ["comments", "interactions"],
  Project: ["docs"],
};

const pagedTypePolicies = Object.fromEntries(
  Object.entries(PAGED_CONNECTIONS).map(([typename, fields]) => [typename, { fields: Object.fromEntries(fields.map((field) => [field, pagedConnectionPolicy])) }]),
);

export function createServiceCache(): InMemoryCache {
  return new InMemoryCache({
    possibleTypes: { NotificationItem: ["Doc"] },
    typePolicies: {
      ...pagedTypePolicies,
      Query: {
        fields: {
          doc: { merge: true },
          device: { merge: mergeWhenBoth },
          user: { merge: mergeWhenBoth },
          viewer: { merge: mergeWhenBoth },
        },
      },
      // An artwork is a value of its document: a preset has no id of its own (the service answers an empty one for
      // both the avatar and the cover), so it is kept where it is read, never shared by id.
      Artwork: { keyFields: false },
      // A follow record is the viewer's tie to one user.
      Follower: { keyFields: ["followId"] },
      Interaction: {
        fields: {
          content: { read: decodedContent },
        },
      },
    },
  });
}
