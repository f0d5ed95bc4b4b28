import { InMemoryCache, type FieldMergeFunction } from "@apollo/client";
import { decodeJsonText } from "@/data/jsonText";

// Both halves are kept field by field; when only one exists, that one stands.
const mergeWhenBoth: FieldMergeFunction = (existing, incoming, { mergeObjects }) =>
  existing && incoming ? mergeObjects(existing, incoming) : (incoming ?? existing);

// Interaction contents may arrive as their JSON text.
const decodedContent = (content: unknown): unknown => (typeof content === "string" ? decodeJsonText(content) : content);

export function createServiceCache(): InMemoryCache {
  return new InMemoryCache({
    possibleTypes: { NotificationItem: ["Doc"] },
    typePolicies: {
      Query: {
        fields: {
          doc: { merge: true },
          device: { merge: mergeWhenBoth },
          user: { merge: mergeWhenBoth },
          viewer: { merge: mergeWhenBoth },
        },
      },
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
