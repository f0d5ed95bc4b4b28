"use client";

import { Ellipsis, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { SizableText, XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { hrefMatchesPathname, type Href } from "@/routing/href";
import { useRoutePathname, useRouteSearch } from "@/routing/location";
import { Link } from "@/routing/Link";
import type { ContextMenuAction } from "@/ui/overlays/actions";
import { ContextMenu } from "@/ui/overlays/ContextMenu";
import { APP_SIDEBAR_COLORS } from "./constants";

export interface NavigationRowProps {
  href: Href;
  /** Further addresses at which the row is the current page. */
  extraHrefs?: Href[];
  title: string;
  icon?: LucideIcon;
  testID: string;
  actions?: ContextMenuAction[];
  indent?: number;
  rightView?: ReactNode;
}

/** Whether a row's address (or one of its extra ones) is the page shown. */
export function isCurrentRow(pathname: string, search: string, href: Href, extraHrefs: Href[] = []): boolean {
  return [href, ...extraHrefs].some((candidate) => hrefMatchesPathname(candidate, pathname, search));
}

/** A link in the sidebar, marked while it is the current page, with an actions menu when it has actions. */
export function NavigationRow({ href, extraHrefs, title, icon: Icon, testID, actions, indent = 0, rightView }: NavigationRowProps) {
  const pathname = useRoutePathname();
  const search = useRouteSearch();
  const current = isCurrentRow(pathname, search, href, extraHrefs);
  const hasActions = !!actions && actions.length > 0;
  const link = (
    <Link
      href={href}
      prefetch={false}
      data-testid={hasActions ? `${testID}.Row` : testID}
      aria-current={current ? "page" : undefined}
      className="app-navigation-link"
      style={{ flex: 1, minWidth: 0 }}
    >
      <XStack minHeight={38} alignItems="center" gap="$2.5" paddingLeft={12 + indent * 16} paddingRight="$2">
        {Icon ? <Icon size={20} strokeWidth={1.75} /> : null}
        <SizableText size="$4" numberOfLines={1} flex={1}>
          {title}
        </SizableText>
      </XStack>
    </Link>
  );
  return (
    <XStack
      alignItems="center"
      borderRadius="$4"
      backgroundColor={current ? (APP_SIDEBAR_COLORS.active as never) : undefined}
      hoverStyle={{ backgroundColor: (current ? APP_SIDEBAR_COLORS.active : APP_SIDEBAR_COLORS.hover) as never }}
    >
      {link}
      {rightView}
      {hasActions ? (
        <ContextMenu actions={actions} dropdownMenuMode>
          <Button
            testID={`${testID}.Menu`}
            aria-label={__("Actions: %s", title)}
            width={30}
            height={30}
            padding={0}
            chromeless
            icon={<Ellipsis size={16} />}
          />
        </ContextMenu>
      ) : null}
    </XStack>
  );
}
