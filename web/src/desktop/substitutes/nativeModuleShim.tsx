// What the screens' mobile-platform modules answer in the desktop build: links open in the user's default
// programs, in-app browser sessions become outside browser windows, mobile-only features report "not available".
import type { CSSProperties } from "react";
import { Image as WebImage, Linking } from "react-native";
import { openDesktopUrl } from "@/desktop/commands";

export { BlurView } from "./blur";
export {
  KeyboardAvoidingView,
  KeyboardAwareScrollView,
  KeyboardController,
  KeyboardEvents,
  KeyboardProvider,
  useKeyboardState,
} from "./keyboard";

const resolveNull = async (..._args: unknown[]): Promise<null> => null;

// Device and application facts.
export const DeviceType = { DESKTOP: "desktop", PHONE: "phone", TABLET: "tablet", TV: "tv", UNKNOWN: "unknown" } as const;
export type DeviceTypeValue = (typeof DeviceType)[keyof typeof DeviceType];
export const applicationName = "Velkora";
export const deviceType: DeviceTypeValue = DeviceType.DESKTOP;
export const deviceName = "Web";
export const modelName = "Web";
export const osName = "Web";
export const isDevice = false;
export const applicationId = null;
export const brand = null;
export const designName = null;
export const manufacturer = null;
export const modelId = null;
export const nativeApplicationVersion = null;
export const nativeBuildVersion = null;
export const osVersion = null;
export const platformApiLevel = null;
export const productName = null;
export const totalMemory = null;
export const supportedCpuArchitectures: readonly string[] = Object.freeze([]);
export const getDeviceTypeAsync = async (): Promise<DeviceTypeValue> => DeviceType.DESKTOP;
export const getUptimeAsync = async (): Promise<number> => 0;
export const getCarrierNameAsync = async (): Promise<string | null> => null;
export const getNetworkStateAsync = async () => ({ isConnected: true, isInternetReachable: true, type: "UNKNOWN" });

// Links and browser sessions.
export const WebBrowserResultType = { CANCEL: "cancel", DISMISS: "dismiss", LOCKED: "locked", OPENED: "opened" } as const;
export const WebBrowserPresentationStyle = {
  AUTOMATIC: "automatic",
  CURRENT_CONTEXT: "currentContext",
  FORM_SHEET: "formSheet",
  FULL_SCREEN: "fullScreen",
  OVER_CURRENT_CONTEXT: "overCurrentContext",
  OVER_FULL_SCREEN: "overFullScreen",
  PAGE_SHEET: "pageSheet",
  POPOVER: "popover",
} as const;

export const openURL = (url: string): Promise<null> => openDesktopUrl(url);

// The system browser is asked to open the page; nothing waits for a result page.
export async function openBrowserAsync(url: string, ..._options: unknown[]) {
  await openDesktopUrl(url);
  return { type: WebBrowserResultType.OPENED, url };
}
export const openAuthSessionAsync = openBrowserAsync;

export const canOpenURL = (url: string): Promise<boolean> => Linking.canOpenURL(url);

export function createURL(path = ""): string {
  return `/${path.replace(/^\/+/, "")}`;
}

export interface ParsedURL {
  hostname?: string;
  path: string;
  queryParams: Record<string, string>;
  scheme?: string;
}

export function parse(text: string): ParsedURL {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return { path: text, queryParams: {} };
  }
  return {
    hostname: url.hostname,
    path: url.pathname,
    queryParams: Object.fromEntries(url.searchParams),
    scheme: url.protocol.replace(/:$/, ""),
  };
}

export const dismissBrowser = (): void => {};
export const dismissAuthSession = (): void => {};
export const maybeCompleteAuthSession = () => ({ message: "No auth session is currently in progress.", type: "dismiss" as const });
export const getCustomTabsSupportingBrowsersAsync = async () => ({
  browserPackages: [] as string[],
  defaultBrowserPackage: null,
  preferredBrowserPackage: null,
  servicePackages: [] as string[],
});

// Operations that have nothing to do on the desktop.
export const warmUpAsync = resolveNull;
export const coolDownAsync = resolveNull;
export const mayInitWithUrlAsync = resolveNull;
export const hideAsync = resolveNull;
export const preventAutoHideAsync = resolveNull;
export const impactAsync = resolveNull;
export const notificationAsync = resolveNull;
export const selectionAsync = resolveNull;
export const printAsync = resolveNull;
export const shareAsync = resolveNull;
export const setBackgroundColorAsync = resolveNull;
export const setButtonStyleAsync = resolveNull;
export const setPositionAsync = resolveNull;

// Locale facts: the interface is English (United States) on the desktop.
export const getLocales = () => [{ languageCode: "en", languageTag: "en-US", regionCode: "US" }];
export const getCalendars = (): never[] => [];

// Clipboard, through the web clipboard interface.
function webClipboard(): Clipboard | undefined {
  return typeof navigator === "undefined" ? undefined : navigator.clipboard;
}
export const hasStringAsync = async (): Promise<boolean> => webClipboard() !== undefined;
export async function getStringAsync(): Promise<string> {
  try {
    return (await webClipboard()?.readText()) ?? "";
  } catch {
    return "";
  }
}
export async function setStringAsync(text: string): Promise<boolean> {
  const clipboard = webClipboard();
  if (!clipboard) return false;
  await clipboard.writeText(text);
  return true;
}

// Printing and files.
export async function printToFileAsync({ html }: { html: string }): Promise<{ uri: string }> {
  if (typeof Blob === "undefined" || typeof URL.createObjectURL !== "function") return { uri: "" };
  return { uri: URL.createObjectURL(new Blob([html], { type: "text/html" })) };
}
export const downloadAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });
export const manipulateAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });
export const getThumbnailAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });
export const getInfoAsync = async (uri: string, ..._options: unknown[]) => ({
  exists: uri !== "",
  isDirectory: false,
  size: 0,
  uri,
});
export const getDocumentAsync = async (..._options: unknown[]) => ({ assets: [] as never[], canceled: true });
export const Paths = { cache: "/tmp/", document: "/tmp/" } as const;

type UriPart = string | { uri: string };
const partText = (part: UriPart) => (typeof part === "string" ? part : part.uri);
const joinUri = (parts: UriPart[]) => parts.map(partText).join("/").replace(/\/+/g, "/");

export class Directory {
  uri: string;
  constructor(...parts: UriPart[]) {
    this.uri = joinUri(parts);
  }
}

export class File {
  uri: string;
  constructor(...parts: UriPart[]) {
    this.uri = joinUri(parts);
  }
  move(destination: UriPart): void {
    this.uri = partText(destination);
  }
  delete(): void {}
  write(_content: unknown): void {}
  static async downloadFileAsync(_url: string, destination: UriPart): Promise<File> {
    return new File(destination);
  }
}

// Permissions and mobile-only services.
export const requestPermissionsAsync = async (..._args: unknown[]) => ({
  canAskAgain: false,
  expires: "never" as const,
  granted: false,
  status: "denied" as const,
});
export const isAvailableAsync = async (): Promise<boolean> => false;
export const sendSMSAsync = async (..._args: unknown[]) => ({ result: "cancelled" as const });
export const useFonts = (..._fonts: unknown[]): [boolean, null] => [true, null];

// Components.
export const Image = WebImage;

export interface VideoViewProps {
  source?: { uri?: string };
  videoProps?: { source?: { uri?: string } };
  style?: CSSProperties;
}

export function VideoView({ source, videoProps, style }: VideoViewProps) {
  const uri = source?.uri ?? videoProps?.source?.uri;
  return (
    <video controls src={uri} style={{ width: "100%", height: "100%", ...style }}>
      <track kind="captions" />
    </video>
  );
}

// Constant tables of the mobile modules.
export const ImpactFeedbackStyle = { Heavy: "heavy", Light: "light", Medium: "medium", Rigid: "rigid", Soft: "soft" } as const;
export const NotificationFeedbackType = { Error: "error", Success: "success", Warning: "warning" } as const;
export const MediaTypeOptions = { All: "All", Images: "Images", Videos: "Videos" } as const;
export const AndroidImportance = Object.freeze({});
export const AndroidNotificationPriority = Object.freeze({});
export const CalendarIdentifier = Object.freeze({});
export const CellularGeneration = Object.freeze({});
