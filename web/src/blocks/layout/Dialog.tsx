"use client";

import type { ReactNode } from "react";
import { Button } from "tamagui";
import { textRunsOf, withoutLayoutWhiteSpace } from "@/blocks/markdown/textStyle";
import { __ } from "@/i18n/localisation";
import { ModalDialog } from "@/ui/overlays/ModalDialog";

export function Dialog({ label, children }: { label?: string; children?: ReactNode }) {
  const title = label || __("Open dialog");
  return (
    <ModalDialog
      title={title}
      trigger={
        <Button testID="Dialog.Trigger" alignSelf="flex-start" marginVertical="$2">
          {title}
        </Button>
      }
      contentProps={{ testID: "Dialog.Content", minWidth: 320, padding: "$4" }}
    >
      {textRunsOf(withoutLayoutWhiteSpace(children))}
    </ModalDialog>
  );
}
