"use client";

import { useApolloClient } from "@apollo/client";
import { ArrowLeft, ChevronRight, Link2, Share } from "lucide-react";
import { useState, type ReactElement, type ReactNode } from "react";
import { Button } from "@/ui/forms/Button";
import { DocExport } from "@/data/operations";
import { saveDesktopExport } from "@/desktop/commands";
import { EXPORT_FORMATS, type ExportFormat, type NamedDoc } from "@/documents/export/exportFile";
import { exportDoc, type ExportSteps } from "@/documents/export/runExport";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { Menu, type MenuItem } from "@/ui/overlays/Menu";
import { ShareMenuItems } from "./ShareMenu";
import type { ShareRecord } from "./readerModel";

const ITEM_TITLES: Record<ExportFormat, () => string> = {
  MARKDOWN: () => __("Export as Markdown"),
  HTML: () => __("Export as HTML"),
  PDF: () => __("Export as PDF"),
};

export interface ExportMenuProps {
  doc: NamedDoc & { id?: string | null };
  share?: ShareRecord | null;
  trigger?: ReactElement;
  children?: ReactNode;
}

/** Saves the document as Markdown, HTML or PDF through the native save dialog, and leads to the share items. */
export function ExportMenu({ doc, share, trigger, children }: ExportMenuProps) {
  const client = useApolloClient();
  const [busy, setBusy] = useState(false);
  const [sharing, setSharing] = useState(false);

  const steps: ExportSteps = {
    exportUrl: async (docId, format) => {
      const result = await client.query<{ node?: { exportUrl?: string | null } | null }>({ query: DocExport, variables: { docId, format }, fetchPolicy: "no-cache" });
      return result.data?.node?.exportUrl;
    },
    save: (content, filename, encoding) => saveDesktopExport(content, filename, encoding),
  };

  const run = async (format: ExportFormat) => {
    const entry = EXPORT_FORMATS.find((candidate) => candidate.format === format)!;
    if (!doc.id) return;
    setBusy(true);
    try {
      const outcome = await exportDoc({ ...doc, id: doc.id }, entry, steps);
      if (outcome === "saved") Toast.show(__("Saved"), { type: "success" });
      if (outcome === "failed") Toast.show(__("Export failed"), { type: "error" });
    } finally {
      setBusy(false);
    }
  };

  const exportItems: MenuItem[] = EXPORT_FORMATS.map((entry) => ({
    key: entry.key,
    title: ITEM_TITLES[entry.format](),
    testID: entry.testID,
    disabled: busy,
    onSelect: () => void run(entry.format),
  }));
  const shareEntry: MenuItem | null = share
    ? { key: "share", title: __("Share link"), testID: "ExportMenu.ShareLink", icon: Link2, iconAfter: ChevronRight, closeOnPress: false, onSelect: () => setSharing(true) }
    : null;
  const items: MenuItem[] =
    sharing && share
      ? [{ key: "back", title: __("Back"), icon: ArrowLeft, testID: "ExportMenu.Back", closeOnPress: false, onSelect: () => setSharing(false) }, ...ShareMenuItems({ url: share.url })]
      : [...exportItems, shareEntry].filter((item): item is MenuItem => item !== null);

  return (
    <Menu
      testID="ExportMenu"
      items={items}
      onOpenChange={(open) => {
        if (!open) setSharing(false);
      }}
      trigger={
        trigger ?? (
          <Button testID="ExportMenu.Trigger" aria-label={__("Export")} circular chromeless size="$3" icon={<Share size={20} />} />
        )
      }
    >
      {children}
    </Menu>
  );
}
