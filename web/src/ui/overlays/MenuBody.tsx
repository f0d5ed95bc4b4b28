import type { ReactNode } from "react";
import { SizableText, YStack } from "tamagui";
import type { MenuItem } from "./menuModel";
import { MENU_ITEM_TITLE_SIZE, MENU_ITEM_TITLE_WEIGHT, renderMenuItemIcon } from "./menuStyles";

/** The item's look, shared by the drop-down and the rows of the sheet. */
export function MenuItemContent({ item }: { item: MenuItem }) {
  const color = item.destructive ? "$red10" : undefined;
  const secondLine = item.description ?? item.subTitle;
  const hasText = item.title !== undefined || secondLine !== undefined;
  return (
    <>
      {item.leftView}
      {renderMenuItemIcon(item.icon, color)}
      {hasText ? (
        <YStack flex={1} minWidth={0}>
          {item.title !== undefined ? (
            <SizableText
              size={MENU_ITEM_TITLE_SIZE}
              fontWeight={(item.fontWeight ?? MENU_ITEM_TITLE_WEIGHT) as "500"}
              color={color}
              numberOfLines={item.numberOfLines}
              cursor="pointer"
            >
              {item.title}
            </SizableText>
          ) : null}
          {secondLine !== undefined ? (
            <SizableText size="$3" color="$color10" cursor="pointer">
              {secondLine}
            </SizableText>
          ) : null}
          {item.children}
        </YStack>
      ) : (
        item.children
      )}
      {item.rightView ?? renderMenuItemIcon(item.iconAfter, color)}
    </>
  );
}

/** The content of both forms: top view, title, description, the items, then the children. */
export function MenuBody({
  topView,
  title,
  description,
  children,
  renderItem,
  items,
}: {
  topView?: ReactNode;
  title?: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  items: MenuItem[];
  renderItem: (item: MenuItem, index: number) => ReactNode;
}) {
  return (
    <>
      {topView}
      {title ? (
        <SizableText size="$4" fontWeight="600" marginBottom={description ? 0 : "$4"}>
          {title}
        </SizableText>
      ) : null}
      {description ? (
        <SizableText textAlign="center" color="$color10" marginBottom="$4">
          {description}
        </SizableText>
      ) : null}
      {items.map(renderItem)}
      {children}
    </>
  );
}
