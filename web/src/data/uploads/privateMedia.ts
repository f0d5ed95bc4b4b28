import type { FetchResult } from "@apollo/client";
import { openDesktopUrl } from "@/desktop/commands";
import type { MediaFileRecord } from "./media";

/** The `CreateMediaDownloadUrl` mutation function, as `useMutation` hands it out. */
export type CreateMediaDownloadUrlMutation = (options: {
  variables: { mediaId: string };
}) => Promise<FetchResult<{ createMediaDownloadUrl?: { signedUrl: string } | null }>>;

/** Opens a private file in the user's default program through a short-lived signed address. */
export async function openPrivateMedia(
  record: Pick<MediaFileRecord, "id">,
  createMediaDownloadUrl: CreateMediaDownloadUrlMutation,
): Promise<void> {
  const result = await createMediaDownloadUrl({ variables: { mediaId: record.id } });
  const signedUrl = result.data?.createMediaDownloadUrl?.signedUrl;
  if (!signedUrl) throw new Error("The service gave no download address");
  await openDesktopUrl(signedUrl);
}

/** Opens an uploaded file in the user's default program: a public one at its address, a private one signed first. */
export async function openMediaFile(
  record: Pick<MediaFileRecord, "id" | "uri" | "private">,
  createMediaDownloadUrl: CreateMediaDownloadUrlMutation,
): Promise<void> {
  if (record.uri && !record.private) await openDesktopUrl(record.uri);
  else await openPrivateMedia(record, createMediaDownloadUrl);
}
