import { ulid } from "ulid";
import { decodeJsonText } from "@/data/jsonText";

const DEVICE_ID_KEY = "deviceId";

function storedDeviceId(): string | null {
  let text: string | null;
  try {
    text = window.localStorage.getItem(DEVICE_ID_KEY);
  } catch {
    return null;
  }
  if (!text) return null;
  const decoded = decodeJsonText(text);
  return typeof decoded === "string" && decoded ? decoded : null;
}

function cookieDeviceId(): string | null {
  if (typeof document === "undefined") return null;
  for (const part of document.cookie.split(";")) {
    const [name, ...rest] = part.trim().split("=");
    if (name === DEVICE_ID_KEY && rest.length > 0) {
      const value = decodeURIComponent(rest.join("="));
      if (value) return value;
    }
  }
  return null;
}

/**
 * This web-view profile's device identifier: the cell's value, else the stored one, else a cookie's, else a new
 * ULID; the result is stored as JSON text.
 */
export function resolveDeviceId(cellValue: string | null): string {
  if (cellValue) return cellValue;
  const resolved = storedDeviceId() ?? cookieDeviceId() ?? ulid();
  try {
    window.localStorage.setItem(DEVICE_ID_KEY, JSON.stringify(resolved));
  } catch {
    // A full or unavailable storage only costs a new identifier next time.
  }
  return resolved;
}
