/** The CSS value of a theme colour token ("$red10" is the theme variable --red10); other colours pass through. */
export function iconColor(color: string): string {
  return color.startsWith("$") ? `var(--${color.slice(1)})` : color;
}
