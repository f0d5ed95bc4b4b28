"use client";

import type { ReactNode } from "react";
import type { YStackProps } from "tamagui";
import { NavBar, headerItemList, type HeaderActionItems } from "./NavBar";

export interface ScreenHeaderProps {
  left?: HeaderActionItems;
  right?: HeaderActionItems;
  center?: HeaderActionItems;
  hidden?: boolean;
  isModal?: boolean;
  title?: ReactNode;
  description?: ReactNode;
  headerStyle?: Omit<YStackProps, "left" | "right">;
  children?: ReactNode;
}

/** The screen's header bar. */
export function ScreenHeader({ left, right, center, hidden, isModal, title, description, headerStyle, children }: ScreenHeaderProps) {
  const hasItems = [left, right, center].some((items) => headerItemList(items).length > 0);
  if (hidden && !hasItems) return null;
  const style: Omit<YStackProps, "left" | "right"> = isModal ? { ...headerStyle } : { paddingTop: "$5", ...headerStyle };
  return (
    <NavBar left={left} right={right} center={center} hidden={hidden} isModal={isModal} title={title} description={description} {...style}>
      {children}
    </NavBar>
  );
}
