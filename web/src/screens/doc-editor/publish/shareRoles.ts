// The roles people hold on a project or a document, with how each is shown.
import { Crown, Eye, Pencil, ShieldCheck, type LucideIcon } from "lucide-react";
import { __ } from "@/i18n";

export type ShareRole = "OWNER" | "ADMIN" | "EDITOR" | "VIEWER";

/** Owning is never given: it moves only by a transfer. */
export const ASSIGNABLE_PROJECT_ROLES: readonly ShareRole[] = ["ADMIN", "EDITOR", "VIEWER"];

export const DEFAULT_SHARE_ROLE: ShareRole = "VIEWER";

export interface RoleInfo {
  name: string;
  projectDescription: string;
  icon: LucideIcon;
}

export function roleInfo(role: string | null | undefined): RoleInfo {
  switch (role) {
    case "OWNER":
      return { name: __("Owner"), projectDescription: __("Owns the project and has full access."), icon: Crown };
    case "ADMIN":
      return { name: __("Admin"), projectDescription: __("Can manage members and edit the project."), icon: ShieldCheck };
    case "EDITOR":
      return { name: __("Editor"), projectDescription: __("Can edit the project and its docs."), icon: Pencil };
    default:
      return { name: __("Viewer"), projectDescription: __("Can view the project and its docs."), icon: Eye };
  }
}
