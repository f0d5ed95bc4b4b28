"use client";

import { X } from "lucide-react";
import type { ComponentProps, ReactElement, ReactNode } from "react";
import { Adapt, Dialog, Paragraph, Sheet, XStack, type YStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { dismissKeyboard as dismissOnScreenKeyboard } from "@/ui/keyboard";
import { MobileSheet, MobileSheetBody, MobileSheetFrame, type MobileSheetProps } from "./MobileSheet";
import { useOpenedOnce } from "./useOpenedOnce";
import { visuallyHiddenStyle } from "./VisuallyHidden";

export interface ModalDialogProps extends Omit<ComponentProps<typeof Dialog>, "children" | "onOpenChange"> {
  trigger?: ReactElement;
  title?: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  /** An element that closes the dialog when pressed. */
  close?: ReactElement;
  contentProps?: YStackProps;
  adapt?: boolean;
  dismissKeyboard?: boolean;
  onOpenChange?: (open: boolean) => void;
  showHeader?: boolean;
  sheetProps?: Partial<MobileSheetProps>;
  sheetFrameProps?: Record<string, unknown>;
  sheetScrollEnabled?: boolean;
  sheetBodyProps?: Record<string, unknown>;
  /** "top" keeps the dialog's top edge still while its content grows and shrinks (a list of results). */
  anchor?: "center" | "top";
}

/** A modal dialog, centred or held near the top of the window. */
export function ModalDialog({
  trigger,
  title,
  description,
  children,
  close,
  contentProps,
  adapt = false,
  dismissKeyboard = true,
  onOpenChange,
  showHeader = true,
  sheetProps,
  sheetFrameProps,
  sheetScrollEnabled = true,
  sheetBodyProps,
  anchor = "center",
  ...rootProps
}: ModalDialogProps) {
  // A dialog with a trigger keeps the trigger on the page; one opened from elsewhere mounts when it first opens.
  const opening = useOpenedOnce(rootProps.open ?? rootProps.defaultOpen ?? false);
  const open = trigger || rootProps.open === undefined ? rootProps.open : opening.open;
  const fallbackTitle = __("Dialog");
  const closeButton = (
    <Dialog.Close asChild>
      <Button size="$2" circular chromeless aria-label={__("Close")} icon={<X size={16} />} />
    </Dialog.Close>
  );
  const header = showHeader ? (
    title ? (
      <XStack alignItems="center" justifyContent="space-between" gap="$3">
        <Dialog.Title size="$4">{title}</Dialog.Title>
        {closeButton}
      </XStack>
    ) : (
      <>
        <Dialog.Title {...visuallyHiddenStyle}>{fallbackTitle}</Dialog.Title>
        <XStack position="absolute" top="$3" right="$3" zIndex={1}>
          {closeButton}
        </XStack>
      </>
    )
  ) : (
    <Dialog.Title {...visuallyHiddenStyle}>{title ?? fallbackTitle}</Dialog.Title>
  );
  const descriptionPart =
    showHeader && description ? (
      <Dialog.Description asChild>
        <Paragraph>{description}</Paragraph>
      </Dialog.Description>
    ) : (
      <Dialog.Description {...visuallyHiddenStyle}>
        {showHeader ? (title ?? fallbackTitle) : (description ?? title ?? fallbackTitle)}
      </Dialog.Description>
    );

  // Content kept mounted while closed sits in its exit style, and the presence animation does not bring it back:
  // such a dialog opened invisible, with its fields still taking the pointer and the keys. It opens and closes at
  // once instead, hidden while `open` (which it then needs) is not set.
  const animated = !rootProps.keepChildrenMounted;
  const hidden = !animated && open !== true;

  if (!trigger && !opening.mounted) return null;
  return (
    <Dialog
      modal
      {...rootProps}
      open={open}
      onOpenChange={(open) => {
        if (dismissKeyboard) dismissOnScreenKeyboard();
        onOpenChange?.(open);
      }}
    >
      {trigger ? <Dialog.Trigger asChild>{trigger}</Dialog.Trigger> : null}
      {adapt ? (
        <Adapt when="max-md" platform="touch">
          <MobileSheet {...sheetProps}>
            <MobileSheetFrame {...sheetFrameProps}>
              <MobileSheetBody scroll={sheetScrollEnabled} {...sheetBodyProps}>
                <Adapt.Contents />
              </MobileSheetBody>
            </MobileSheetFrame>
            <Sheet.Overlay opacity={0.5} />
          </MobileSheet>
        </Adapt>
      ) : null}
      <Dialog.Portal {...(anchor === "top" ? { justifyContent: "flex-start", paddingTop: "10vh" } : {})}>
        {hidden ? null : (
          <Dialog.Overlay
            key="overlay"
            opacity={0.5}
            {...(animated ? { transition: "slow", enterStyle: { opacity: 0 }, exitStyle: { opacity: 0 } } : {})}
          />
        )}
        <Dialog.Content
          key="content"
          backgroundColor="$color1"
          padding="$6"
          bordered
          elevate
          gap="$4"
          {...(animated ? { enterStyle: { x: 0, y: -20, opacity: 0, scale: 0.9 }, exitStyle: { x: 0, y: 10, opacity: 0, scale: 0.95 }, transition: "quicker" } : {})}
          {...contentProps}
          {...(hidden ? { display: "none" as const } : {})}
        >
          {header}
          {descriptionPart}
          {children}
          {close ? <Dialog.Close asChild>{close}</Dialog.Close> : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog>
  );
}
