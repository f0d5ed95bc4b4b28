// The client settings kept in the web view's local storage, and the environment cell.
import { atom } from "jotai";
import { atomWithStorage } from "jotai/utils";
import { EnvironmentConfig } from "@/settings/environment";
import { createLoadableAtom } from "./loadable";
import { asyncStorage, secureStorage } from "./storageAdapters";

export type DocLayout = "grid" | "list";

// Read at once: the device header of the very first request needs it, and no screen renders it.
export const deviceIdAtom = atomWithStorage<string | null>("deviceId", null, secureStorage<string | null>(), { getOnInit: true });
export const loadableDeviceIdAtom = createLoadableAtom(deviceIdAtom);

export const apiEndpointAtom = atomWithStorage("apiEndpoint", EnvironmentConfig.apiEndpoint, asyncStorage<string>());
export const authEndpointAtom = atomWithStorage("authEndpoint", EnvironmentConfig.authEndpoint, asyncStorage<string>());
export const speechEndpointAtom = atomWithStorage(
  "speechEndpoint",
  EnvironmentConfig.speechEndpoint,
  asyncStorage<string>(),
);
export const currentOrganizationAtom = atomWithStorage<string | null>(
  "currentOrganization",
  null,
  asyncStorage<string | null>(),
);
export const currencyAtom = atomWithStorage<string | null>("currency", null, asyncStorage<string | null>());
export const singleKeyShortcutsEnabledAtom = atomWithStorage(
  "singleKeyShortcutsEnabled",
  true,
  asyncStorage<boolean>(),
);
export const docLayoutAtom = atomWithStorage<DocLayout>("docLayout", "grid", asyncStorage<DocLayout>());

/** "production" unless the advanced settings screen switches it; the payment screens pick their keys by it. */
export const environmentAtom = atom<string>("production");
