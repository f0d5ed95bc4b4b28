"use client";

import type { ReactElement } from "react";
import { type ButtonProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { APP_SIDEBAR_COLORS } from "@/app-shell/layout/constants";
import { Tooltip } from "@/ui/overlays/Tooltip";

export interface TitleBarButtonProps extends Omit<ButtonProps, "icon" | "children"> {
  label: string;
  icon: ReactElement;
  shortcut?: string;
  testID: string;
}

/** The title bar's round, icon-only button, named and explained by its label. */
export function TitleBarButton({ label, icon, shortcut, disabled, ...props }: TitleBarButtonProps) {
  return (
    <Tooltip label={label} shortcut={shortcut}>
      <Button
        aria-label={label}
        circular
        chromeless
        size="$3"
        icon={icon}
        disabled={disabled}
        opacity={disabled ? 0.35 : 1}
        cursor={disabled ? "default" : "pointer"}
        hoverStyle={{ backgroundColor: APP_SIDEBAR_COLORS.hover as never }}
        pressStyle={{ backgroundColor: APP_SIDEBAR_COLORS.active as never, scale: 0.96 }}
        focusVisibleStyle={{ outlineWidth: 2, outlineStyle: "solid", outlineColor: "$blue9" }}
        {...props}
      />
    </Tooltip>
  );
}
