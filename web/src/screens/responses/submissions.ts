// Form submissions among a document's interactions, and the private files each one carries.

export interface InteractionNode {
  id: string;
  userId?: string | null;
  componentId?: string | null;
  created?: string | null;
  content?: unknown;
}

interface PrivateUpload {
  id: string;
  field: string;
  label: string;
}

export interface Submission {
  id: string;
  created?: string | null;
  content: unknown;
  uploads: PrivateUpload[];
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

function privateUploadsOf(field: string, value: unknown): PrivateUpload[] {
  const items = Array.isArray(value) ? value : [value];
  return items.flatMap((item) => {
    if (!isRecord(item) || item.private !== true || typeof item.id !== "string" || item.id === "") return [];
    const label = [item.originalName, item.name].find((text): text is string => typeof text === "string" && text !== "") ?? field;
    return [{ id: item.id, field, label }];
  });
}

/** The interaction as a submission, or null when it is something else. */
export function asSubmission(interaction: InteractionNode): Submission | null {
  const content = interaction.content;
  if (!isRecord(content) || content.kind !== "submit") return null;
  const values = isRecord(content.values) ? content.values : {};
  return {
    id: interaction.id,
    created: interaction.created,
    content,
    uploads: Object.entries(values).flatMap(([field, value]) => privateUploadsOf(field, value)),
  };
}
