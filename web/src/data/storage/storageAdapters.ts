import { decodeJsonText } from "@/data/jsonText";

/** The synchronous storage shape that jotai's stored cells take. */
export interface SyncStorage<Value> {
  getItem(key: string, initialValue: Value): Value;
  setItem(key: string, value: Value): void;
  removeItem(key: string): void;
}

/** The web view's local (kept) or session (ends with the program) storage, when the page may use it. */
export function webStore(kind: "localStorage" | "sessionStorage" = "localStorage"): Storage | undefined {
  try {
    return typeof window === "undefined" ? undefined : window[kind];
  } catch {
    return undefined;
  }
}

/** Values kept as JSON text in the web view's local storage. */
export function asyncStorage<Value>(): SyncStorage<Value> {
  return {
    getItem(key, initialValue) {
      const text = webStore()?.getItem(key);
      if (text === null || text === undefined) return initialValue;
      try {
        return JSON.parse(text) as Value;
      } catch {
        return initialValue;
      }
    },
    setItem(key, value) {
      webStore()?.setItem(key, JSON.stringify(value));
    },
    removeItem(key) {
      webStore()?.removeItem(key);
    },
  };
}

/** Texts kept as they are, other values as JSON; reading accepts both (and a record stored as JSON text). */
export function secureStorage<Value>(): SyncStorage<Value> {
  return {
    getItem(key, initialValue) {
      const text = webStore()?.getItem(key);
      if (text === null || text === undefined) return initialValue;
      const unwrapped = text.startsWith("{") && text.endsWith("}") ? decodeJsonText(text) : text;
      return (typeof unwrapped === "string" ? decodeJsonText(unwrapped) : unwrapped) as Value;
    },
    setItem(key, value) {
      webStore()?.setItem(key, typeof value === "string" ? value : JSON.stringify(value));
    },
    removeItem(key) {
      webStore()?.removeItem(key);
    },
  };
}
