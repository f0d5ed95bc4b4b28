"use client";

import { Children, cloneElement, isValidElement, type ReactElement, type ReactNode } from "react";
import { YGroup, type SizeTokens, type YStackProps } from "tamagui";

/** The default border width of a row group and of the lines between its rows. */
export const itemGroupBorderWidth = "$0.5" as const;

export interface RowGroupProps extends Omit<YStackProps, "size"> {
  children?: ReactNode;
  size?: SizeTokens;
  itemSize?: SizeTokens;
  borderWidth?: YStackProps["borderWidth"];
  itemBorderWidth?: YStackProps["borderWidth"];
}

type GroupItemProps = {
  size?: SizeTokens;
  borderLeftWidth?: number;
  borderRightWidth?: number;
  borderBottomWidth?: number;
  borderTopWidth?: YStackProps["borderWidth"];
  borderRadius?: number;
};

/** A bordered column of rows, with a line between rows. */
export function RowGroup({
  children,
  size = "$4",
  itemSize,
  borderWidth = itemGroupBorderWidth,
  itemBorderWidth,
  ...props
}: RowGroupProps) {
  const rows = Children.toArray(children).filter((child) => child !== "");
  return (
    <YGroup
      size={size}
      backgroundColor="$color1"
      borderColor="$borderColor"
      borderRadius="$4"
      borderWidth={borderWidth}
      overflow="hidden"
      {...props}
    >
      {rows.map((row, index) => {
        if (!isValidElement(row)) return row;
        const item: GroupItemProps = {
          borderLeftWidth: 0,
          borderRightWidth: 0,
          borderBottomWidth: 0,
          borderRadius: 0,
          borderTopWidth: index === 0 ? 0 : (itemBorderWidth ?? borderWidth),
        };
        if (itemSize) item.size = itemSize;
        return cloneElement(row as ReactElement<GroupItemProps>, item);
      })}
    </YGroup>
  );
}
