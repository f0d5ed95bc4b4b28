"use client";

import type { ReactNode } from "react";
// The kit's styled scroll view drops `testID`; the React Native one renders it.
import { ScrollView } from "react-native";
import { useMedia, XStack, YStack, type ColorTokens, type SizeTokens, type YStackProps } from "tamagui";
import { AppLayoutContext, type AppLayoutContextValue } from "./AppLayoutContext";
import { AppNavigation } from "./AppNavigation";
import { DEFAULT_SIDEBAR_WIDTH, DESKTOP_TITLE_BAR_HEIGHT } from "./constants";

export interface AppLayoutHeaderProps {
  compactNavigation?: boolean;
  createActionLabel?: "full";
  floating?: boolean;
  showCreateAction?: boolean;
}

export interface AppLayoutProps extends Omit<YStackProps, "children" | "size" | "backgroundColor"> {
  children: ReactNode;
  /** Maximum width of the content column. */
  size?: SizeTokens;
  /** True: the content scrolls inside the layout; false: it fills the area. */
  scrollable?: boolean;
  backgroundColor?: ColorTokens;
  disableAppLayout?: boolean;
  hidePublicNavigation?: boolean;
  hideGuestNavigation?: boolean;
  // The web site's header, footer and cookie banner never show in the desktop runtime; pages still declare them.
  hideHeader?: boolean;
  hideFooter?: boolean;
  hideCookieConsent?: boolean;
  headerProps?: AppLayoutHeaderProps;
}

export default function AppLayout({
  children,
  size = "$xl",
  scrollable = true,
  backgroundColor = "$color2",
  disableAppLayout = false,
  // Options of parts that this layout does not draw are kept off the root element.
  hidePublicNavigation: _hidePublicNavigation,
  hideGuestNavigation: _hideGuestNavigation,
  hideHeader: _hideHeader,
  hideFooter: _hideFooter,
  hideCookieConsent: _hideCookieConsent,
  headerProps: _headerProps,
  ...rootProps
}: AppLayoutProps) {
  const media = useMedia();

  if (disableAppLayout) {
    return (
      <AppLayoutContext.Provider value={outsideShell}>
        <YStack testID="AppLayout" minHeight="100%" backgroundColor={backgroundColor} {...rootProps}>
          <YStack testID="AppLayout.Content" width="100%" maxWidth={size} alignSelf="center" flexGrow={1}>
            {children}
          </YStack>
        </YStack>
      </AppLayoutContext.Provider>
    );
  }

  const context: AppLayoutContextValue = {
    isAppLayout: true,
    isDesktopRuntime: true,
    presentation: media.lg ? "docked" : "drawer",
    runtime: "desktop",
  };

  return (
    <AppLayoutContext.Provider value={context}>
      <YStack testID="AppLayout" position="absolute" top={0} right={0} bottom={0} left={0} {...rootProps}>
        <YStack
          testID="AppLayout.Sidebar"
          render="aside"
          className="desktop-glass app-sidebar"
          position="absolute"
          top={0}
          bottom={0}
          left={0}
          width={DEFAULT_SIDEBAR_WIDTH}
          display="none"
          $lg={{ display: "flex" }}
        >
          <XStack testID="AppLayout.SidebarTitleBar" height={DESKTOP_TITLE_BAR_HEIGHT} flexShrink={0} />
          <AppNavigation />
        </YStack>
        <XStack
          testID="AppLayout.AppBar"
          position="absolute"
          top={0}
          right={0}
          left={0}
          $lg={{ left: DEFAULT_SIDEBAR_WIDTH }}
          height={DESKTOP_TITLE_BAR_HEIGHT}
          zIndex={1000}
          backgroundColor="$color1"
          borderBottomWidth={1}
          borderColor="$borderColor"
        />
        <YStack
          testID="AppLayout.Content"
          position="absolute"
          top={DESKTOP_TITLE_BAR_HEIGHT}
          right={0}
          bottom={0}
          left={0}
          $lg={{ left: DEFAULT_SIDEBAR_WIDTH }}
          backgroundColor={backgroundColor}
        >
          {scrollable ? (
            <ScrollView testID="AppLayout.ScrollContainer" style={{ flex: 1 }} contentContainerStyle={{ flexGrow: 1 }}>
              <YStack width="100%" maxWidth={size} alignSelf="center" flexGrow={1}>
                {children}
              </YStack>
            </ScrollView>
          ) : (
            children
          )}
        </YStack>
      </YStack>
    </AppLayoutContext.Provider>
  );
}

const outsideShell: AppLayoutContextValue = {
  isAppLayout: false,
  isDesktopRuntime: true,
  presentation: null,
  runtime: "desktop",
};
