"use client";

// An on/off switch whose state reads at a glance: an accent track with the knob at the end when on, a grey track
// with the knob at the start when off, in both themes. A native button, so Space and Enter toggle it.
export interface ToggleSwitchProps {
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
  "aria-label": string;
  disabled?: boolean;
  testID?: string;
}

export function ToggleSwitch({ checked, onCheckedChange, disabled, testID, ...rest }: ToggleSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={rest["aria-label"]}
      data-state={checked ? "checked" : "unchecked"}
      data-testid={testID}
      disabled={disabled}
      className="toggle-switch"
      onClick={() => onCheckedChange(!checked)}
    >
      <span className="toggle-switch-knob" aria-hidden />
    </button>
  );
}
