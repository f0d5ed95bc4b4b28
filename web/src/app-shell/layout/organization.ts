import { useAtom } from "jotai";
import { currentOrganizationAtom } from "@/data/storage/settingsCells";

/** The selected organization's account record; null for the personal account. */
export interface OrganizationAccount {
  id: string;
  username?: string | null;
  name?: string | null;
}

/** The stored selection as an account record; anything without an id is the personal account. */
function readOrganization(value: unknown): OrganizationAccount | null {
  if (!value || typeof value !== "object") return null;
  const { id, username, name } = value as Record<string, unknown>;
  if (typeof id !== "string" || !id) return null;
  return { id, username: typeof username === "string" ? username : null, name: typeof name === "string" ? name : null };
}

/** The selected organization and its setter ("currentOrganization" in local storage). */
export function useCurrentOrganization(): [OrganizationAccount | null, (next: OrganizationAccount | null) => void] {
  const [stored, setStored] = useAtom(currentOrganizationAtom);
  // The stored cell holds the whole account record, as JSON.
  return [readOrganization(stored), (next) => setStored(next as unknown as string | null)];
}
