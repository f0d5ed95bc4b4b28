"use client";

import { useEffect, useState } from "react";
import { AlertDialog, Paragraph, Theme, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useOpenedOnce } from "@/ui/overlays/useOpenedOnce";
import { __ } from "@/i18n/localisation";
import { createHostRegistry } from "./hostRegistry";

export interface AlertButton {
  text: string;
  style?: "cancel" | "destructive";
  onPress?: () => void;
}

interface AlertContent {
  title: string;
  message?: string;
  buttons: AlertButton[];
}

type AlertHost = (content: AlertContent) => void;
const hosts = createHostRegistry<AlertHost>();

/** The modal alert dialog; alerts raised while one is open wait their turn. */
export function AlertRoot() {
  const [queue, setQueue] = useState<AlertContent[]>([]);
  useEffect(() => hosts.mount((content) => setQueue((waiting) => [...waiting, content])), []);

  const shown = queue[0];
  const close = (button: AlertButton) => {
    setQueue((waiting) => waiting.slice(1));
    button.onPress?.();
  };
  const cancel = shown?.buttons.find((button) => button.style === "cancel");
  const opening = useOpenedOnce(shown !== undefined);

  if (!opening.mounted) return null;
  return (
    <AlertDialog
      open={opening.open}
      onOpenChange={(open) => {
        // Escape counts as the cancel button; without one, only a button closes the dialog.
        if (!open && cancel) close(cancel);
      }}
    >
      <AlertDialog.Portal>
        <AlertDialog.Overlay key="overlay" opacity={0.5} backgroundColor="$shadow6" />
        <AlertDialog.Content key="content" bordered elevate maxWidth={480} width="90%" padding="$5" gap="$4">
          {shown && (
            <YStack gap="$3">
              <AlertDialog.Title size="$7">{shown.title}</AlertDialog.Title>
              {shown.message ? (
                <AlertDialog.Description asChild>
                  <Paragraph color="$color11">{shown.message}</Paragraph>
                </AlertDialog.Description>
              ) : null}
              <XStack justifyContent="flex-end" gap="$3" flexWrap="wrap">
                {shown.buttons.map((button, index) => {
                  const control = (
                    <Button
                      key={`${index}:${button.text}`}
                      testID={button.style === "cancel" ? "Alert.Button.Cancel" : "Alert.Button.Confirm"}
                      onPress={() => close(button)}
                    >
                      {button.text}
                    </Button>
                  );
                  return button.style === "destructive" ? (
                    <Theme key={`${index}:${button.text}`} name="red">
                      {control}
                    </Theme>
                  ) : (
                    control
                  );
                })}
              </XStack>
            </YStack>
          )}
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog>
  );
}
AlertRoot.displayName = "AlertRoot";

/**
 * Raises an alert. It opens once the current event is handled: an alert raised by a menu's choice would otherwise
 * open while the menu's layer still blocks the page's pointer events, take that blocked state for the page's own
 * and put it back when it closes, leaving the whole page unclickable.
 */
function alert(title: string, message?: string, buttons?: AlertButton[]): void {
  const host = hosts.current();
  if (!host) throw new Error("Alert.alert needs a mounted AlertRoot");
  const content = { title, message, buttons: buttons && buttons.length > 0 ? buttons : [{ text: __("OK") }] };
  setTimeout(() => host(content), 0);
}

export const Alert = Object.assign(AlertRoot, { alert });
