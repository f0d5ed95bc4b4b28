import { describe, expect, it } from "vitest";
import * as device from "./device";
import * as webBrowser from "./webBrowser";
import * as splashScreen from "./splashScreen";
import * as navigationBar from "./navigationBar";
import * as haptics from "./haptics";
import * as sharing from "./sharing";
import * as printing from "./printing";
import * as localization from "./localization";
import * as files from "./files";
import * as media from "./media";
import * as permissions from "./permissions";
import * as notifications from "./notifications";
import * as fonts from "./fonts";

describe("mobile-only substitutes", () => {
  it("answers the mobile-only operations as not available", async () => {
    for (const operation of [webBrowser.warmUpAsync, webBrowser.coolDownAsync, webBrowser.mayInitWithUrlAsync, splashScreen.hideAsync, splashScreen.preventAutoHideAsync, haptics.impactAsync, haptics.notificationAsync, haptics.selectionAsync, printing.printAsync, sharing.shareAsync, navigationBar.setBackgroundColorAsync, navigationBar.setButtonStyleAsync, navigationBar.setPositionAsync]) {
      expect(await operation()).toBeNull();
    }
    expect(webBrowser.maybeCompleteAuthSession()).toEqual({ message: "No auth session is currently in progress.", type: "dismiss" });
    expect(await webBrowser.getCustomTabsSupportingBrowsersAsync()).toEqual({
      browserPackages: [],
      defaultBrowserPackage: null,
      preferredBrowserPackage: null,
      servicePackages: [],
    });
    expect(await permissions.requestPermissionsAsync()).toEqual({ canAskAgain: false, expires: "never", granted: false, status: "denied" });
    expect(await sharing.isAvailableAsync()).toBe(false);
    expect(await sharing.sendSMSAsync(["1"], "hi")).toEqual({ result: "cancelled" });
    expect(await files.getDocumentAsync()).toEqual({ assets: [], canceled: true });
    expect(await files.getInfoAsync("")).toEqual({ exists: false, isDirectory: false, size: 0, uri: "" });
    expect(await files.getInfoAsync("/tmp/a.png")).toMatchObject({ exists: true, uri: "/tmp/a.png" });
    for (const operation of [files.downloadAsync, media.manipulateAsync, media.getThumbnailAsync]) {
      expect(await operation("blob:x")).toEqual({ uri: "blob:x" });
    }
    expect(fonts.useFonts({ Inter: "x" })).toEqual([true, null]);
  });

  it("exports the constant tables", () => {
    expect(device.DeviceType).toEqual({ DESKTOP: "desktop", PHONE: "phone", TABLET: "tablet", TV: "tv", UNKNOWN: "unknown" });
    expect(webBrowser.WebBrowserResultType).toEqual({ CANCEL: "cancel", DISMISS: "dismiss", LOCKED: "locked", OPENED: "opened" });
    expect(haptics.ImpactFeedbackStyle).toEqual({ Heavy: "heavy", Light: "light", Medium: "medium", Rigid: "rigid", Soft: "soft" });
    expect(haptics.NotificationFeedbackType).toEqual({ Error: "error", Success: "success", Warning: "warning" });
    expect(media.MediaTypeOptions).toEqual({ All: "All", Images: "Images", Videos: "Videos" });
    expect(webBrowser.WebBrowserPresentationStyle.OVER_FULL_SCREEN).toBe("overFullScreen");
    expect(Object.keys(webBrowser.WebBrowserPresentationStyle)).toHaveLength(8);
    for (const empty of [notifications.AndroidImportance, notifications.AndroidNotificationPriority, localization.CalendarIdentifier, device.CellularGeneration]) {
      expect(empty).toEqual({});
    }
  });
});
