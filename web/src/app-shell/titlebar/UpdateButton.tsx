"use client";

import { Download } from "lucide-react";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";
import { Tooltip } from "@/ui/overlays/Tooltip";
import type { UpdateState } from "@/desktop/updater";
import { useUpdate } from "./useUpdate";

function updateLabel(state: UpdateState): string {
  if (state === "installing") return __("Installing update");
  if (state === "error") return __("Retry update");
  return __("Update");
}

/** Offers an available update; shown only once the updater has one. */
export function UpdateButton() {
  const { state, install } = useUpdate();
  if (!state) return null;
  const label = updateLabel(state);
  const installing = state === "installing";
  return (
    <Tooltip label={label}>
      <Button
        testID="AppLayout.Update"
        aria-label={label}
        size="$3"
        chromeless
        color="$blue10"
        icon={<Download size={16} color={iconColor("$blue10")} />}
        disabled={installing}
        aria-disabled={installing || undefined}
        opacity={installing ? 0.6 : 1}
        onPress={install}
      >
        {label}
      </Button>
    </Tooltip>
  );
}
