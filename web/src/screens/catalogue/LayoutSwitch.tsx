"use client";

import { useAtom } from "jotai";
import { LayoutGrid, List } from "lucide-react";
import { __ } from "@/i18n/localisation";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { docLayoutAtom, readDocLayout } from "./docLayout";

/** "Grid view" or "List view" for every document list; the choice is kept on this device. */
export function LayoutSwitch({ testID }: { testID: string }) {
  const [layout, setLayout] = useAtom(docLayoutAtom);
  return (
    <SegmentedControl
      aria-label={__("Doc layout")}
      value={layout}
      onChange={(value) => setLayout(readDocLayout(value))}
      items={[
        { value: "grid", icon: LayoutGrid, accessibilityLabel: __("Grid view"), title: __("Grid view"), width: 40, testID: `${testID}.grid` },
        { value: "list", icon: List, accessibilityLabel: __("List view"), title: __("List view"), width: 40, testID: `${testID}.list` },
      ]}
    />
  );
}
