import "@fontsource-variable/inter/wght.css";
import "katex/dist/katex.min.css";
import "@/styles/desktop.css";
import "@/ui/ui.css";
import "@/app-shell/layout/layout.css";

import type { Metadata, Viewport } from "next";
import type { ReactNode } from "react";
import { PRODUCT, productMessages } from "@/settings/product";
import { AnalyticsLoaders } from "@/app-shell/AnalyticsLoaders";
import { Provider as DataProvider } from "@/data";
import { AppProvider } from "@/app-shell/AppProvider";
import { StartupOverlay } from "@/desktop/StartupOverlay";
import { ReactNativeStyleRegistry } from "@/theme/ReactNativeStyleRegistry";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { themeBootScript } from "@/theme/themeBoot";

export const metadata: Metadata = {
  title: { default: PRODUCT.name, template: `%s - ${PRODUCT.name}` },
  description: productMessages.longDescription,
  icons: {
    icon: [
      { url: "/favicon.ico", sizes: "any" },
      { url: "/icon.svg", type: "image/svg+xml" },
    ],
    apple: [{ url: "/apple-icon.png", sizes: "180x180", type: "image/png" }],
  },
};

export const viewport: Viewport = { width: "device-width", initialScale: 1 };

export default function RootLayout({ children }: { children: ReactNode }) {
  return (
    // The boot script sets the theme class, and the shell the backdrop attribute, before hydration.
    <html lang="en" className="desktop-runtime" suppressHydrationWarning>
      <head>
        <link rel="stylesheet" href="/tamagui.css" />
        <script dangerouslySetInnerHTML={{ __html: themeBootScript }} />
      </head>
      <body>
        <AnalyticsLoaders />
        <ReactNativeStyleRegistry>
          <StartupOverlay>
            <NextTamaguiProvider>
              <AppProvider>
                <DataProvider>{children}</DataProvider>
              </AppProvider>
            </NextTamaguiProvider>
          </StartupOverlay>
        </ReactNativeStyleRegistry>
      </body>
    </html>
  );
}
