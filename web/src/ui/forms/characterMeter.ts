export interface CharacterMeterInput {
  length: number;
  minCharacters?: number;
  maxCharacters?: number;
  warningRange?: number;
  focused: boolean;
}

export interface CharacterMeter {
  /** Characters left, shown once the length is within the warning range of the maximum. */
  remaining: number | null;
  color: string;
  /** The bar's fill while the length is below the minimum. */
  fill: { fraction: number; color: string } | null;
}

/** The meter under a text field with character limits; later rules win. */
export function characterMeter({ length, minCharacters, maxCharacters, warningRange = 50, focused }: CharacterMeterInput): CharacterMeter {
  const warningFrom = maxCharacters === undefined ? Infinity : maxCharacters - warningRange;
  let color = "$color8";
  if (minCharacters !== undefined && length >= minCharacters) color = "$green10";
  if (length > warningFrom) color = "$orange8";
  if (maxCharacters !== undefined && length > maxCharacters) color = "$red10";
  return {
    remaining: maxCharacters !== undefined && length > warningFrom ? maxCharacters - length : null,
    color,
    fill:
      minCharacters !== undefined && length < minCharacters
        ? { fraction: length / minCharacters, color: focused ? "$color10" : "$red9" }
        : null,
  };
}

/** Whether the caller may hold the text: it passed validation and keeps within the limits. */
export function isAcceptedText(text: string, passed: boolean, minCharacters?: number, maxCharacters?: number): boolean {
  const length = Array.from(text).length;
  if (!passed) return false;
  if (minCharacters !== undefined && length < minCharacters) return false;
  return maxCharacters === undefined || length <= maxCharacters;
}
