"use client";

import { CloudCheck, RefreshCw } from "lucide-react";
import { useEffect, useState } from "react";
import { SizableText, XStack } from "tamagui";
import { __, dayjs } from "@/i18n";
import { Tooltip } from "@/ui/overlays/Tooltip";
import type { SaveStatus } from "./useDocSaving";

const REFRESH_MS = 15_000;

/** "Saved <time ago>", refreshed while shown; "Saved" without a valid time. */
function savedLabel(time: number | null, now: number): string {
  if (time === null || !Number.isFinite(time)) return __("Saved");
  return __("Saved %s", dayjs(time).from(dayjs(now)));
}

export function SaveStatusItem({ status, time }: { status: SaveStatus; time: number | null }) {
  const [now, setNow] = useState<number | null>(null);
  useEffect(() => {
    if (status !== "saved") return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), REFRESH_MS);
    return () => clearInterval(timer);
  }, [status, time]);
  if (!status) return null;
  return (
    <XStack testID="NavBar.SaveStatusItem" alignItems="center" gap="$1.5">
      {status === "saved" ? (
        <Tooltip label={now === null ? __("Saved") : savedLabel(time, now)}>
          <XStack testID="NavBar.SaveStatus" role="img" aria-label={now === null ? __("Saved") : savedLabel(time, now)} alignItems="center">
            <CloudCheck data-testid="NavBar.SaveStatus.SavedIcon" size={18} />
          </XStack>
        </Tooltip>
      ) : status === "saving" ? (
        <XStack testID="NavBar.SaveStatus" alignItems="center" gap="$1.5">
          <RefreshCw data-testid="NavBar.SaveStatus.SavingIcon" size={16} />
          <SizableText size="$3">{__("Saving...")}</SizableText>
        </XStack>
      ) : (
        <SizableText testID="NavBar.SaveStatus" size="$3" color="$red10">
          {__("Save failed")}
        </SizableText>
      )}
    </XStack>
  );
}
