"use client";

import type { ReactNode } from "react";
import { AccountAvatar, type AvatarAccount } from "./AccountAvatar";
import { ListRow, type ListRowProps } from "./ListRow";

export interface UserRowProps extends Omit<ListRowProps, "title" | "subtitle" | "leftView"> {
  user?: (AvatarAccount & { id?: string }) | null;
  small?: boolean;
  description?: ReactNode;
}

/** A row for a person: avatar, the description or username, and the name below. */
export function UserRow({ user, small, description, ...props }: UserRowProps) {
  if (!user) return null;
  return (
    <ListRow
      leftView={<AccountAvatar item={user} circular size={small ? "$3" : "$true"} />}
      title={
        <ListRow.Title size="$4" fontWeight="600" numberOfLines={1}>
          {description ?? user.username}
        </ListRow.Title>
      }
      subtitle={user.name ?? undefined}
      {...props}
    />
  );
}
