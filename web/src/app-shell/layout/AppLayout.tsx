"use client";

import { useRoutePathname } from "@/routing/location";
import type { ReactNode } from "react";
// The kit's styled scroll view drops `testID`; the React Native one renders it.
import { ScrollView } from "react-native";
import { XStack, YStack, type ColorTokens, type SizeTokens, type YStackProps } from "tamagui";
import { dragRegion } from "@/desktop/dragRegion";
import { __ } from "@/i18n/localisation";
import { useRouter } from "@/routing/useRouter";
import { DocumentSearch } from "@/app-shell/search/DocumentSearch";
import { PRODUCT } from "@/settings/product";
import { AppTitleBar } from "@/app-shell/titlebar/AppTitleBar";
import { SidebarToggle } from "@/app-shell/titlebar/SidebarToggle";
import { UpdateButton } from "@/app-shell/titlebar/UpdateButton";
import { useAppShortcuts } from "@/app-shell/titlebar/useAppShortcuts";
import { SidePanel } from "@/ui/overlays/SidePanel";
import { separatorProps } from "@/ui/separatorProps";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { AppLayoutContext, type AppLayoutContextValue } from "./AppLayoutContext";
import { AppNavigation } from "./AppNavigation";
import {
  APP_LAYOUT_TRANSITION,
  COMPACT_SIDEBAR_WIDTH,
  DESKTOP_TITLE_BAR_HEIGHT,
  DRAWER_WIDTH,
  MAX_SIDEBAR_WIDTH,
  MIN_SIDEBAR_WIDTH,
  SIDEBAR_RESIZE_HANDLE_WIDTH,
} from "./constants";
import { useSignedIn } from "./navigationData";
import { useSidebar } from "./useSidebar";
import { useSingleKeyShortcutsEnabled } from "./useShortcutSettings";

;

interface AppLayoutHeaderProps {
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

/** Frames every screen: the sidebar, the title bar and the content area, with the document search inside. */
export default function AppLayout({
  children,
  size = "$xl",
  scrollable = true,
  backgroundColor = "$color2",
  disableAppLayout = false,
  hidePublicNavigation = false,
  hideGuestNavigation = false,
  // Options of parts that this layout does not draw are kept off the root element.
  hideHeader: _hideHeader,
  hideFooter: _hideFooter,
  hideCookieConsent: _hideCookieConsent,
  headerProps: _headerProps,
  ...rootProps
}: AppLayoutProps) {
  if (disableAppLayout) {
    return (
      <BareLayout
        size={size}
        backgroundColor={backgroundColor}
        hidePublicNavigation={hidePublicNavigation}
        hideGuestNavigation={hideGuestNavigation}
        rootProps={rootProps}
      >
        {children}
      </BareLayout>
    );
  }
  return (
    <DocumentSearch>
      <Shell size={size} scrollable={scrollable} backgroundColor={backgroundColor} rootProps={rootProps}>
        {children}
      </Shell>
    </DocumentSearch>
  );
}

const outsideShell: AppLayoutContextValue = {
  isAppLayout: false,
  isDesktopRuntime: true,
  presentation: null,
  runtime: "desktop",
};

interface BareLayoutProps {
  children: ReactNode;
  size: SizeTokens;
  backgroundColor: ColorTokens;
  hidePublicNavigation: boolean;
  hideGuestNavigation: boolean;
  rootProps: YStackProps;
}

// The page alone in a column, after the navigation rail (a bottom bar in narrow windows) unless it is hidden.
function BareLayout({ children, size, backgroundColor, hidePublicNavigation, hideGuestNavigation, rootProps }: BareLayoutProps) {
  const signedIn = useSignedIn();
  const narrow = !useMediaQuery("(min-width: 640px)", true);
  const showRail = !hidePublicNavigation && !(hideGuestNavigation && !signedIn);
  const content = (
    <YStack testID="AppLayout.Content" width="100%" maxWidth={size} alignSelf="center" flexGrow={1}>
      {children}
    </YStack>
  );
  return (
    <AppLayoutContext.Provider value={outsideShell}>
      <YStack testID="AppLayout" minHeight="100%" backgroundColor={backgroundColor} {...rootProps}>
        {showRail ? (
          narrow ? (
            <YStack flex={1}>
              {content}
              <AppNavigation presentation="bottom" />
            </YStack>
          ) : (
            <XStack flex={1}>
              <AppNavigation presentation="rail" />
              {content}
            </XStack>
          )
        ) : (
          content
        )}
      </YStack>
    </AppLayoutContext.Provider>
  );
}

interface ShellProps {
  children: ReactNode;
  size: SizeTokens;
  scrollable: boolean;
  backgroundColor: ColorTokens;
  rootProps: YStackProps;
}

function Shell({ children, size, scrollable, backgroundColor, rootProps }: ShellProps) {
  const pathname = useRoutePathname();
  const sidebar = useSidebar(pathname);
  const router = useRouter();
  const signedIn = useSignedIn();
  const shortcuts = useSingleKeyShortcutsEnabled();
  useAppShortcuts({ enabled: shortcuts, toggleSidebar: sidebar.toggle, createDoc: () => void router.push("/doc/create") });

  const docked = sidebar.presentation === "docked";
  const dockedOpen = docked && sidebar.isOpen;
  const compact = sidebar.width <= COMPACT_SIDEBAR_WIDTH;
  const contentLeft = dockedOpen ? sidebar.width : 0;
  const animate = sidebar.transitions && !sidebar.dragging;
  const slide = animate ? `transform ${APP_LAYOUT_TRANSITION}, box-shadow ${APP_LAYOUT_TRANSITION}` : undefined;
  const context: AppLayoutContextValue = {
    isAppLayout: true,
    isDesktopRuntime: true,
    presentation: sidebar.presentation,
    runtime: "desktop",
  };

  return (
    <AppLayoutContext.Provider value={context}>
      {/* The shell covers the window whatever the page's wrappers measure. */}
      <YStack testID="AppLayout" top={0} right={0} bottom={0} left={0} {...rootProps} style={{ position: "fixed" }}>
        {docked ? (
          <YStack
            testID="AppLayout.Sidebar"
            render="aside"
            className="desktop-glass app-sidebar"
            data-resizing={sidebar.dragging || undefined}
            aria-hidden={sidebar.isOpen ? undefined : true}
            position="absolute"
            top={0}
            bottom={0}
            left={0}
            width={sidebar.width}
            zIndex={1001}
            style={{
              transform: sidebar.isOpen ? undefined : "translateX(-100%)",
              transition: slide,
            }}
            {...(sidebar.isOpen ? {} : { inert: true })}
          >
            <XStack
              testID="AppLayout.SidebarTitleBar"
              {...dragRegion("deep")}
              height={DESKTOP_TITLE_BAR_HEIGHT}
              flexShrink={0}
              alignItems="center"
              justifyContent="flex-end"
              paddingRight="$2"
            >
              {sidebar.isOpen && !compact ? (
                <XStack {...dragRegion("false")}>
                  <SidebarToggle open onToggle={sidebar.toggle} />
                </XStack>
              ) : null}
            </XStack>
            {compact ? (
              <YStack alignItems="center">
                <AppNavigation presentation="rail" />
              </YStack>
            ) : (
              <AppNavigation presentation="expanded" footerAction={<UpdateButton />} />
            )}
            {sidebar.isOpen ? (
              <YStack
                testID="AppLayout.SidebarResizeHandle"
                {...separatorProps({ label: __("Resize sidebar"), min: MIN_SIDEBAR_WIDTH, max: MAX_SIDEBAR_WIDTH, now: sidebar.width })}
                position="absolute"
                top={0}
                bottom={0}
                right={-SIDEBAR_RESIZE_HANDLE_WIDTH / 2}
                width={SIDEBAR_RESIZE_HANDLE_WIDTH}
                cursor="col-resize"
                zIndex={1}
                onMouseDown={sidebar.startResize as never}
                onKeyDown={sidebar.resizeByKey as never}
              />
            ) : null}
          </YStack>
        ) : (
          <SidePanel
            open={sidebar.isOpen}
            onOpenChange={(open) => (open ? sidebar.open() : sidebar.close())}
            idPrefix="AppLayout.Drawer"
            width={DRAWER_WIDTH}
            title={__("App navigation")}
            description={__("Navigate between your %s workspace pages", PRODUCT.name)}
            closeLabel={__("Close navigation")}
          >
            <YStack flex={1} padding="$3" paddingTop="$1">
              <AppNavigation presentation="expanded" footerAction={<UpdateButton />} />
            </YStack>
          </SidePanel>
        )}
        <AppTitleBar
          sidebar={{ presentation: sidebar.presentation, isOpen: sidebar.isOpen, compact, toggle: sidebar.toggle }}
          left={contentLeft}
          animate={animate}
          signedIn={signedIn}
          pathname={pathname}
        />
        <YStack
          testID="AppLayout.Content"
          position="absolute"
          top={DESKTOP_TITLE_BAR_HEIGHT}
          right={0}
          bottom={0}
          left={contentLeft}
          backgroundColor={backgroundColor}
          style={{ transition: animate ? `left ${APP_LAYOUT_TRANSITION}` : undefined }}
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
