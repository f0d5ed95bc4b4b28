"use client";

import { isValidElement, type ComponentType, type ReactElement, type ReactNode } from "react";
import {
  ListItem,
  SizableText,
  styled,
  XStack,
  YStack,
  type ColorTokens,
  type FontSizeTokens,
  type ListItemProps,
  type SizeTokens,
  type SizableTextProps,
  type SpaceTokens,
} from "tamagui";
import { fontSizeOf, shiftToken } from "@/ui/tokenSteps";

type RowIcon = ComponentType<{ size?: number; color?: string }> | ReactElement;

const ListRowTitle = styled(SizableText, { name: "ListRowTitle", fontWeight: "500", whiteSpace: "normal" });
const ListRowSubtitle = styled(SizableText, { name: "ListRowSubtitle", color: "$color10", whiteSpace: "normal" });
const ListRowBody = styled(SizableText, { name: "ListRowBody", fontWeight: "400", whiteSpace: "normal" });

type FontProps = Pick<
  SizableTextProps,
  "color" | "fontFamily" | "fontSize" | "fontStyle" | "fontWeight" | "letterSpacing" | "lineHeight" | "textAlign" | "textTransform"
>;
const fontPropNames = [
  "color",
  "fontFamily",
  "fontSize",
  "fontStyle",
  "fontWeight",
  "letterSpacing",
  "lineHeight",
  "textAlign",
  "textTransform",
] as const;

export interface ListRowProps extends Omit<ListItemProps, "title" | "subTitle" | "icon" | "iconAfter" | "size" | "children" | keyof FontProps>, FontProps {
  title?: ReactNode;
  subtitle?: ReactNode;
  children?: ReactNode;
  icon?: RowIcon;
  iconAfter?: RowIcon;
  scaleIcon?: number;
  leftView?: ReactNode;
  rightView?: ReactNode;
  outerLeftView?: ReactNode;
  bottomView?: ReactNode;
  size?: SizeTokens;
  gap?: number;
  numberOfLines?: number;
  backgroundColor?: ColorTokens;
}

function drawIcon(icon: RowIcon, size: number): ReactNode {
  if (isValidElement(icon)) return icon;
  const Icon = icon as ComponentType<{ size?: number }>;
  return <Icon size={size} />;
}

const isText = (node: ReactNode): node is string | number => typeof node === "string" || typeof node === "number";

/** A list row: title, subtitle, icons and side views. */
function ListRowFrame({
  title,
  subtitle,
  children,
  icon,
  iconAfter,
  scaleIcon = 1,
  leftView,
  rightView,
  outerLeftView,
  bottomView,
  size = "$5",
  gap,
  numberOfLines = 1,
  backgroundColor = "$color1",
  unstyled,
  ...props
}: ListRowProps) {
  const font: FontProps = {};
  const frame: Record<string, unknown> = { ...props };
  for (const name of fontPropNames) {
    if (name in frame) {
      (font as Record<string, unknown>)[name] = frame[name];
      delete frame[name];
    }
  }
  const fontSize = size as FontSizeTokens;
  const spacing = gap ?? fontSizeOf(size) * scaleIcon;
  const iconSize = fontSizeOf(size) * scaleIcon;
  const textBlocks = (node: ReactNode, Text: typeof ListRowTitle, lines?: number) =>
    isText(node) ? (
      <Text size={fontSize} numberOfLines={lines} {...font}>
        {node}
      </Text>
    ) : (
      node
    );
  const childBlocks = Array.isArray(children) ? children : [children];

  return (
    // Rows stand in groups and links, not in lists: a group of their content, not a list item.
    <ListItem
      render="div"
      role="group"
      unstyled={unstyled}
      variant="outlined"
      size={size}
      backgroundColor={backgroundColor}
      alignItems="flex-start"
      paddingHorizontal={shiftToken(String(size), -2) as SpaceTokens}
      paddingVertical={shiftToken(String(size), -4) as SpaceTokens}
      hoverStyle={{ backgroundColor: "$backgroundHover" }}
      pressStyle={{ backgroundColor: "$backgroundPress" }}
      cursor={unstyled ? undefined : "pointer"}
      transition="bouncy"
      {...(frame as ListItemProps)}
    >
      <XStack flex={1} alignItems="center" gap={spacing}>
        {outerLeftView}
        {icon ? drawIcon(icon, iconSize) : null}
        {leftView}
        <YStack flex={1} minWidth={0}>
          {title !== undefined && title !== null ? textBlocks(title, ListRowTitle, numberOfLines) : null}
          {subtitle !== undefined && subtitle !== null ? textBlocks(subtitle, ListRowSubtitle, numberOfLines) : null}
          {childBlocks.map((child, index) =>
            isText(child) ? (
              <ListRowBody key={index} size={fontSize} {...font}>
                {child}
              </ListRowBody>
            ) : (
              child
            ),
          )}
          {bottomView}
        </YStack>
        {rightView}
        {iconAfter ? drawIcon(iconAfter, iconSize) : null}
      </XStack>
    </ListItem>
  );
}

export const ListRow = Object.assign(ListRowFrame, { Title: ListRowTitle, Subtitle: ListRowSubtitle });
