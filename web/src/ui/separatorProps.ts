/** What assistive technology is told about a resize handle: a vertical separator with its width in pixels. */
export function separatorProps({ label, min, max, now }: { label: string; min: number; max: number; now: number }) {
  return {
    role: "separator" as const,
    "aria-orientation": "vertical" as const,
    "aria-label": label,
    "aria-valuemin": min,
    "aria-valuemax": max,
    "aria-valuenow": now,
    "aria-valuetext": `${now}px`,
    tabIndex: 0,
  };
}
