import { breakpoints, createSystemFont, defaultConfig } from "@tamagui/config/v5";
import { animations } from "@tamagui/config/v5-css";
// From the core package: importing the whole kit keeps a Node process (the CSS script) from exiting.
import { createTamagui } from "@tamagui/core";

// Tamagui 2.x on purpose: its style props take "$"-prefixed tokens ("$color1", "$xs", "$0.5"), the form in which
// the screens are written. Tamagui 3.x drops the prefix and rejects that form under strict typing.

const interFamily =
  '"Inter Variable", Inter, -apple-system, system-ui, BlinkMacSystemFont, "Segoe UI", Roboto, Helvetica, Arial, sans-serif';

// Column widths of screens ("$xs" for sign-in, "$xl" by default) are named after the window breakpoints.
const breakpointSizes = {
  $xxxs: breakpoints.xxxs,
  $xxs: breakpoints.xxs,
  $xs: breakpoints.xs,
  $sm: breakpoints.sm,
  $md: breakpoints.md,
  $lg: breakpoints.lg,
  $xl: breakpoints.xl,
  $xxl: breakpoints.xxl,
};

export const config = createTamagui({
  ...defaultConfig,
  animations,
  tokens: {
    ...defaultConfig.tokens,
    size: { ...defaultConfig.tokens.size, ...breakpointSizes },
  },
  fonts: {
    body: createSystemFont({ font: { family: interFamily } }),
    heading: createSystemFont({
      font: { family: interFamily, weight: { 0: "600", 6: "700", 9: "800" } },
      sizeLineHeight: (size) => Math.round(size * 1.12 + 5),
    }),
  },
  settings: {
    ...defaultConfig.settings,
    // Screens use both the long property names and the shorthands.
    onlyAllowShorthands: false,
  },
});

type AppConfig = typeof config;

declare module "tamagui" {
  // The kit reads its configuration type by declaration merging, which needs an interface.
  // eslint-disable-next-line @typescript-eslint/no-empty-object-type
  interface TamaguiCustomConfig extends AppConfig {}
}
