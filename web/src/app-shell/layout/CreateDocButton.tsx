"use client";

import { Plus } from "lucide-react";
import type { ReactNode } from "react";
import { SizableText } from "tamagui";
import { __ } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";

export interface CreateDocButtonProps {
  size?: "small" | "large";
  testID?: string;
  children?: ReactNode;
  badge?: ReactNode;
  "aria-label"?: string;
}

/** The green "New doc" button, a link to the editor of a new document. */
export function CreateDocButton({ size = "small", testID, children, badge, ...rest }: CreateDocButtonProps) {
  return (
    <LinkButton
      testID={testID}
      href="doc/create"
      linkProps={{ prefetch: false }}
      theme="green"
      height={size === "large" ? 52 : 36}
      borderRadius="$4"
      icon={<Plus size={16} />}
      {...rest}
    >
      <SizableText size="$4" fontWeight="600" flex={badge ? 1 : undefined}>
        {children ?? __("New doc")}
      </SizableText>
      {badge}
    </LinkButton>
  );
}
