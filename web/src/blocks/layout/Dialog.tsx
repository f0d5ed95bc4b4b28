"use client";

import { useState, type ReactNode } from "react";
import { Button } from "@/ui/forms/Button";
import { textRunsOf, withoutLayoutWhiteSpace } from "@/blocks/markdown/textStyle";
import { PaneContent } from "@/documents/form/paneReveal";
import { __ } from "@/i18n/localisation";
import { ModalDialog } from "@/ui/overlays/ModalDialog";

export function Dialog({ label, children }: { label?: string; children?: ReactNode }) {
  const title = label || __("Open dialog");
  const [open, setOpen] = useState(false);
  return (
    // Closed, the content stays mounted, so its fields keep their values and their place in the form.
    <ModalDialog
      open={open}
      onOpenChange={setOpen}
      keepChildrenMounted
      title={title}
      trigger={
        <Button testID="Dialog.Trigger" alignSelf="flex-start" marginVertical="$2">
          {title}
        </Button>
      }
      contentProps={{ testID: "Dialog.Content", minWidth: 320, padding: "$4" }}
    >
      <PaneContent shown={open} open={() => setOpen(true)}>{textRunsOf(withoutLayoutWhiteSpace(children))}</PaneContent>
    </ModalDialog>
  );
}
