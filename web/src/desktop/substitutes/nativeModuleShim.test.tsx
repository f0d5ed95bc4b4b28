import { render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import * as shim from "./nativeModuleShim";

afterEach(() => vi.unstubAllGlobals());

describe("native module substitutes", () => {
  it("reports the desktop's facts", async () => {
    expect({
      applicationName: shim.applicationName,
      deviceType: shim.deviceType,
      deviceName: shim.deviceName,
      modelName: shim.modelName,
      osName: shim.osName,
      isDevice: shim.isDevice,
      supportedCpuArchitectures: shim.supportedCpuArchitectures,
      Paths: shim.Paths,
    }).toEqual({
      applicationName: "Velkora",
      deviceType: "desktop",
      deviceName: "Web",
      modelName: "Web",
      osName: "Web",
      isDevice: false,
      supportedCpuArchitectures: [],
      Paths: { cache: "/tmp/", document: "/tmp/" },
    });
    for (const name of ["applicationId", "brand", "designName", "manufacturer", "modelId", "nativeApplicationVersion", "nativeBuildVersion", "osVersion", "platformApiLevel", "productName", "totalMemory"] as const) {
      expect(shim[name]).toBeNull();
    }
    expect(shim.getLocales()).toEqual([{ languageCode: "en", languageTag: "en-US", regionCode: "US" }]);
    expect(shim.getCalendars()).toEqual([]);
    expect(await shim.getDeviceTypeAsync()).toBe("desktop");
    expect(await shim.getUptimeAsync()).toBe(0);
    expect(await shim.getCarrierNameAsync()).toBeNull();
    expect(await shim.getNetworkStateAsync()).toEqual({ isConnected: true, isInternetReachable: true, type: "UNKNOWN" });
  });

  it("answers the mobile-only operations as not available", async () => {
    for (const operation of [shim.warmUpAsync, shim.coolDownAsync, shim.mayInitWithUrlAsync, shim.hideAsync, shim.preventAutoHideAsync, shim.impactAsync, shim.notificationAsync, shim.selectionAsync, shim.printAsync, shim.shareAsync, shim.setBackgroundColorAsync, shim.setButtonStyleAsync, shim.setPositionAsync]) {
      expect(await operation()).toBeNull();
    }
    expect(shim.maybeCompleteAuthSession()).toEqual({ message: "No auth session is currently in progress.", type: "dismiss" });
    expect(await shim.getCustomTabsSupportingBrowsersAsync()).toEqual({
      browserPackages: [],
      defaultBrowserPackage: null,
      preferredBrowserPackage: null,
      servicePackages: [],
    });
    expect(await shim.requestPermissionsAsync()).toEqual({ canAskAgain: false, expires: "never", granted: false, status: "denied" });
    expect(await shim.isAvailableAsync()).toBe(false);
    expect(await shim.sendSMSAsync(["1"], "hi")).toEqual({ result: "cancelled" });
    expect(await shim.getDocumentAsync()).toEqual({ assets: [], canceled: true });
    expect(await shim.getInfoAsync("")).toEqual({ exists: false, isDirectory: false, size: 0, uri: "" });
    expect(await shim.getInfoAsync("/tmp/a.png")).toMatchObject({ exists: true, uri: "/tmp/a.png" });
    for (const operation of [shim.downloadAsync, shim.manipulateAsync, shim.getThumbnailAsync]) {
      expect(await operation("blob:x")).toEqual({ uri: "blob:x" });
    }
    expect(shim.useFonts({ Inter: "x" })).toEqual([true, null]);
  });

  it("opens browser sessions in the system browser and passes refusals on", async () => {
    const bridge = installFakeBridge({
      open_desktop_url: (args) => {
        if (!/^https?:/.test(String(args.url))) throw "External URL scheme is not allowed";
        return null;
      },
    });
    await expect(shim.openAuthSessionAsync("https://velkora.com/oidc/auth", "velkora://cb")).resolves.toEqual({
      type: "opened",
      url: "https://velkora.com/oidc/auth",
    });
    await expect(shim.openBrowserAsync("https://velkora.com/help")).resolves.toEqual({ type: "opened", url: "https://velkora.com/help" });
    await expect(shim.openAuthSessionAsync("file:///etc/passwd")).rejects.toBe("External URL scheme is not allowed");
    await expect(shim.openURL("https://velkora.com/terms")).resolves.toBeNull();
    expect(bridge.callsOf("open_desktop_url").map((args) => args.url)).toEqual([
      "https://velkora.com/oidc/auth",
      "https://velkora.com/help",
      "file:///etc/passwd",
      "https://velkora.com/terms",
    ]);
    await expect(shim.canOpenURL("https://velkora.com")).resolves.toBe(true);
  });

  it.each([
    ["", "/"],
    ["doc/1", "/doc/1"],
    ["///library", "/library"],
  ])("createURL(%j) is %j", (path, url) => {
    expect(shim.createURL(path)).toBe(url);
  });

  it.each([
    ["velkora://velkora.com/doc/1?docId=a&x=1", { hostname: "velkora.com", path: "/doc/1", queryParams: { docId: "a", x: "1" }, scheme: "velkora" }],
    ["https://velkora.com", { hostname: "velkora.com", path: "/", queryParams: {}, scheme: "https" }],
    ["doc/1?x=1", { path: "doc/1?x=1", queryParams: {} }],
  ])("parse(%j)", (text, parsed) => {
    expect(shim.parse(text)).toEqual(parsed);
  });

  it("joins file URIs and moves them", async () => {
    const file = new shim.File(shim.Paths.cache, "/exports/", "doc.pdf");
    expect(file.uri).toBe("/tmp/exports/doc.pdf");
    file.move(new shim.Directory("/tmp", "moved.pdf"));
    expect(file.uri).toBe("/tmp/moved.pdf");
    const downloaded = await shim.File.downloadFileAsync("https://velkora.com/a.png", new shim.File("/tmp/a.png"));
    expect(downloaded.uri).toBe("/tmp/a.png");
  });

  it("uses the web clipboard when there is one", async () => {
    expect(await shim.hasStringAsync()).toBe(false);
    expect(await shim.getStringAsync()).toBe("");
    expect(await shim.setStringAsync("x")).toBe(false);
    let stored = "before";
    vi.stubGlobal("navigator", {
      clipboard: { readText: async () => stored, writeText: async (text: string) => void (stored = text) },
    });
    expect(await shim.hasStringAsync()).toBe(true);
    expect(await shim.setStringAsync("copied")).toBe(true);
    expect(await shim.getStringAsync()).toBe("copied");
  });

  it("prints to a blob URL of the HTML, or an empty URI without object URLs", async () => {
    const createObjectURL = vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:app://localhost/1");
    expect(await shim.printToFileAsync({ html: "<p>x</p>" })).toEqual({ uri: "blob:app://localhost/1" });
    const printed = createObjectURL.mock.calls[0][0] as Blob;
    expect(printed.type).toBe("text/html");
    expect(await printed.text()).toBe("<p>x</p>");
    createObjectURL.mockRestore();
    vi.stubGlobal("URL", Object.assign(class extends URL {}, { createObjectURL: undefined }));
    expect(await shim.printToFileAsync({ html: "<p>x</p>" })).toEqual({ uri: "" });
  });

  it("plays video from the source, else from the video properties, with a captions track", () => {
    const { container, rerender } = render(<shim.VideoView source={{ uri: "/a.mp4" }} style={{ maxHeight: 300 }} />);
    const video = container.querySelector("video")!;
    expect(video.getAttribute("src")).toBe("/a.mp4");
    expect(video.controls).toBe(true);
    expect(video.style.width).toBe("100%");
    expect(video.style.maxHeight).toBe("300px");
    expect(video.querySelector("track")?.getAttribute("kind")).toBe("captions");
    rerender(<shim.VideoView videoProps={{ source: { uri: "/b.mp4" } }} />);
    expect(container.querySelector("video")!.getAttribute("src")).toBe("/b.mp4");
  });

  it("exports the constant tables", () => {
    expect(shim.DeviceType).toEqual({ DESKTOP: "desktop", PHONE: "phone", TABLET: "tablet", TV: "tv", UNKNOWN: "unknown" });
    expect(shim.WebBrowserResultType).toEqual({ CANCEL: "cancel", DISMISS: "dismiss", LOCKED: "locked", OPENED: "opened" });
    expect(shim.ImpactFeedbackStyle).toEqual({ Heavy: "heavy", Light: "light", Medium: "medium", Rigid: "rigid", Soft: "soft" });
    expect(shim.NotificationFeedbackType).toEqual({ Error: "error", Success: "success", Warning: "warning" });
    expect(shim.MediaTypeOptions).toEqual({ All: "All", Images: "Images", Videos: "Videos" });
    expect(shim.WebBrowserPresentationStyle.OVER_FULL_SCREEN).toBe("overFullScreen");
    expect(Object.keys(shim.WebBrowserPresentationStyle)).toHaveLength(8);
    for (const empty of [shim.AndroidImportance, shim.AndroidNotificationPriority, shim.CalendarIdentifier, shim.CellularGeneration]) {
      expect(empty).toEqual({});
    }
  });
});
