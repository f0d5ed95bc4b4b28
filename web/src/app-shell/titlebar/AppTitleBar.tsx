"use client";

import { ArrowLeft, ArrowRight } from "lucide-react";
import { XStack } from "tamagui";
import { dragRegion } from "@/desktop/dragRegion";
import { __ } from "@/i18n/localisation";
import {
  APP_LAYOUT_TRANSITION,
  COLLAPSED_TITLE_BAR_CONTROLS_WIDTH,
  DESKTOP_TITLE_BAR_HEIGHT,
  MACOS_TRAFFIC_LIGHT_SAFE_AREA,
} from "@/app-shell/layout/constants";
import { CreateDocButton } from "@/app-shell/layout/CreateDocButton";
import { UserNavItem } from "@/app-shell/layout/UserNavItem";
import { useSingleKeyShortcutsEnabled } from "@/app-shell/layout/useShortcutSettings";
import type { SidebarPresentation } from "@/app-shell/layout/useSidebar";
import { confirmLeaving } from "@/routing/leaveGuard";
import LinkButton from "@/routing/RouterLink";
import { useDesktopHistory } from "@/routing/desktopHistory";
import { useRouter } from "@/routing/useRouter";
import DocumentSearchShortcut from "@/app-shell/search/DocumentSearchShortcut";
import { Tooltip } from "@/ui/overlays/Tooltip";
import { APP_SHORTCUTS } from "./shortcuts";
import { SidebarToggle } from "./SidebarToggle";
import { TitleBarButton } from "./TitleBarButton";

interface TitleBarSidebar {
  presentation: SidebarPresentation;
  isOpen: boolean;
  compact: boolean;
  toggle: () => void;
}

export interface AppTitleBarProps {
  sidebar?: TitleBarSidebar;
  /** The content area's left edge. */
  left: number;
  animate: boolean;
  signedIn: boolean;
  pathname: string;
}

/** The window's title bar: drags the window except over its controls. */
export function AppTitleBar({ sidebar, left, animate, signedIn, pathname }: AppTitleBarProps) {
  const history = useDesktopHistory();
  const router = useRouter();
  const shortcuts = useSingleKeyShortcutsEnabled();
  const docked = sidebar?.presentation === "docked";
  const dockedOpen = docked && !!sidebar?.isOpen;
  // Below the docked width, the create button and the account follow the drawer instead.
  const showShellActions = !dockedOpen && !(sidebar?.presentation === "drawer" && sidebar.isOpen);
  const createBadge = shortcuts ? APP_SHORTCUTS.createDoc.label : undefined;

  return (
    <XStack
      testID="AppLayout.AppBar"
      {...dragRegion("deep")}
      position="absolute"
      top={0}
      right={0}
      left={left}
      height={DESKTOP_TITLE_BAR_HEIGHT}
      zIndex={1000}
      alignItems="center"
      gap="$2"
      paddingRight="$3"
      backgroundColor="$color1"
      borderBottomWidth={1}
      borderColor="$borderColor"
      style={{ transition: animate ? `left ${APP_LAYOUT_TRANSITION}` : undefined }}
    >
      {sidebar && !dockedOpen ? (
        <XStack
          testID="AppLayout.AppBarControls"
          aria-label={__("App navigation controls")}
          {...dragRegion("deep")}
          width={COLLAPSED_TITLE_BAR_CONTROLS_WIDTH}
          paddingLeft={MACOS_TRAFFIC_LIGHT_SAFE_AREA}
          height="100%"
          alignItems="center"
          flexShrink={0}
        >
          <XStack {...dragRegion("false")}>
            <SidebarToggle open={sidebar.isOpen} onToggle={sidebar.toggle} />
          </XStack>
        </XStack>
      ) : null}
      <XStack testID="AppLayout.Actions" {...dragRegion("false")} alignItems="center" gap="$1" paddingLeft={sidebar && !dockedOpen ? 0 : "$3"}>
        {dockedOpen && sidebar?.compact ? <SidebarToggle open onToggle={sidebar.toggle} /> : null}
        <TitleBarButton
          testID="AppLayout.Back"
          label={__("Back")}
          icon={<ArrowLeft size={18} />}
          disabled={!history.canGoBack}
          onPress={() => void router.back()}
        />
        <TitleBarButton
          testID="AppLayout.Forward"
          label={__("Forward")}
          icon={<ArrowRight size={18} />}
          disabled={!history.canGoForward}
          onPress={() => {
            void confirmLeaving(null).then((leave) => {
              if (leave) window.history.forward();
            });
          }}
        />
        {showShellActions && pathname.replace(/\/+$/, "") !== "/library" ? (
          <Tooltip label={__("New doc")} shortcut={createBadge}>
            <CreateDocButton testID="AppLayout.CreateDoc" />
          </Tooltip>
        ) : null}
      </XStack>
      <XStack flex={1} height="100%" alignItems="center" justifyContent="center" {...dragRegion("deep")}>
        <XStack {...dragRegion("false")} flex={1} maxWidth={560}>
          <DocumentSearchShortcut authenticated={signedIn} responsive />
        </XStack>
      </XStack>
      {showShellActions ? (
        <XStack {...dragRegion("false")} alignItems="center">
          {signedIn ? (
            <UserNavItem />
          ) : (
            <LinkButton testID="AppLayout.SignIn" href="signin" size="$3" chromeless>
              {__("Sign In")}
            </LinkButton>
          )}
        </XStack>
      ) : null}
    </XStack>
  );
}

