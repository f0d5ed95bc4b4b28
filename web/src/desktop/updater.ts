import { createChannel, invoke, resourceFor } from "@/desktop/bridge/client";

/** What the updater's check answers when an update exists. */
export interface UpdateRecord {
  rid: number;
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
}

export type UpdateState = "available" | "installing" | "error";

/** Asks the updater whether an update exists; null when there is none. */
export function checkForUpdate(): Promise<UpdateRecord | null> {
  return invoke<UpdateRecord | null>("plugin:updater|check");
}

/** Downloads and installs the update, then restarts the program into it. */
export async function installUpdate(update: Pick<UpdateRecord, "rid">): Promise<void> {
  // The command requires a progress channel; the button shows no progress, so nothing listens to it.
  const onEvent = await createChannel();
  await invoke("plugin:updater|download_and_install", { onEvent, rid: update.rid });
  await invoke("plugin:process|restart");
}

/** Lets the native side drop an update record that will not be installed. */
export async function releaseUpdate(update: UpdateRecord): Promise<void> {
  const resource = await resourceFor(update.rid);
  await resource.close();
}
