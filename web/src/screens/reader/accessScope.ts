import { Link2, Users } from "lucide-react";
import type { ComponentType } from "react";
import { __ } from "@/i18n/localisation";

export type AccessScope = "RESTRICTED" | "ANYONE";

export interface AccessScopeText {
  name: string;
  description: string;
  icon: ComponentType<{ size?: number; color?: string }>;
}

/** Who may open a document, in words; shared by the reader, the editor's share menu and the document cards. */
export function accessScopeText(scope: AccessScope): AccessScopeText {
  return scope === "ANYONE"
    ? { name: __("Anyone with the link"), description: __("Anyone who has the link can open this doc"), icon: Link2 }
    : { name: __("People with access"), description: __("Only the owner and people added can open this doc"), icon: Users };
}
