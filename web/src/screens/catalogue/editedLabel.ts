import { __ } from "@/i18n/localisation";

const DAY_MS = 24 * 60 * 60 * 1000;

const dayStart = (time: Date) => new Date(time.getFullYear(), time.getMonth(), time.getDate()).getTime();

/** "Edited today", "Edited yesterday" or "Edited" with the short month and day, in local time. */
export function editedLabel(modified: string | number | Date, now: Date): string {
  const when = new Date(modified);
  const days = Math.round((dayStart(now) - dayStart(when)) / DAY_MS);
  const day = days === 0 ? __("today") : days === 1 ? __("yesterday") : when.toLocaleDateString(undefined, { month: "short", day: "numeric" });
  return __("Edited %s", day);
}
