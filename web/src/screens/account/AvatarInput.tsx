"use client";

import { useMutation } from "@apollo/client";
import { Camera, ImagePlus, Trash2 } from "lucide-react";
import { useRef, useState, type ReactNode } from "react";
import { Image, SizableText, Spinner, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { docMutationOptions } from "@/data/entities/docHandler";
import { userMutationOptions } from "@/data/entities/projectHandlers";
import { UpdateDoc, UpdateUser } from "@/data/operations";
import { MediaInput, type MediaInputHandle } from "@/data/uploads/MediaInput";
import type { MediaFileRecord } from "@/data/uploads/media";
import type { ArtworkRecord } from "@/documents/artwork/artwork";
import { __ } from "@/i18n";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { Menu } from "@/ui/overlays/Menu";
import { errorText } from "@/feedback/errorText";

/** An uploaded image as the service stores it for an avatar. */
export interface AvatarRecord {
  id: string;
  kind: "UPLOAD";
  mimeType?: string;
  width?: number | null;
  height?: number | null;
  size?: number | null;
}

interface AvatarOwner {
  id: string;
  avatar?: ArtworkRecord | null;
  name?: string | null;
  username?: string | null;
}

export interface AvatarInputProps {
  doc?: AvatarOwner | null;
  user?: AvatarOwner | null;
  description?: ReactNode;
  onCreateSuccess?: (avatar: AvatarRecord & { uri?: string }) => void;
  onDeleteSuccess?: () => void;
  /** Form mode: nothing is saved, the caller keeps the record. */
  disableCreate?: boolean;
  disablePreview?: boolean;
  /** Drawn in place of the picture while there is none. */
  placeholder?: ReactNode;
}

export const AVATAR_OWNER_MISSING = "AvatarInput requires a document or user when persistence is enabled";

function toAvatarRecord(upload: MediaFileRecord): AvatarRecord {
  return { id: upload.id, kind: "UPLOAD", mimeType: upload.mimeType, width: upload.width, height: upload.height, size: upload.size };
}

type AvatarMutation = (options: { variables: { input: { id: string; avatar: AvatarRecord | null }[] } }) => Promise<unknown>;

/** Stores the avatar on the doc or the user it belongs to; one of the two is required. */
async function saveAvatar(
  owners: { doc?: AvatarOwner | null; user?: AvatarOwner | null },
  avatar: AvatarRecord | null,
  mutations: { updateDoc: AvatarMutation; updateUser: AvatarMutation },
): Promise<void> {
  if (owners.doc) await mutations.updateDoc({ variables: { input: [{ id: owners.doc.id, avatar }] } });
  else if (owners.user) await mutations.updateUser({ variables: { input: [{ id: owners.user.id, avatar }] } });
  else throw new Error(AVATAR_OWNER_MISSING);
}

const BLURRED_PLACEHOLDER = "linear-gradient(135deg, rgba(120,140,170,0.35), rgba(190,170,210,0.35))";

function DocPreview({ uri, placeholder }: { uri?: string; placeholder?: ReactNode }) {
  const [loaded, setLoaded] = useState<string | null>(null);
  return (
    <YStack testID="AvatarInput.Preview" height={200} width="100%" borderRadius="$4" overflow="hidden" position="relative" style={{ backgroundImage: BLURRED_PLACEHOLDER, filter: "saturate(0.9)" }}>
      {uri ? (
        <Image
          src={uri}
          width="100%"
          height={200}
          objectFit="cover"
          onLoad={() => setLoaded(uri)}
          style={{ opacity: loaded === uri ? 1 : 0, transition: "opacity 1s" }}
        />
      ) : (
        placeholder
      )}
    </YStack>
  );
}

/** The avatar picker of a doc or a user: a preview, and a camera button to choose or delete the picture. */
export function AvatarInput({ doc, user, description, onCreateSuccess, onDeleteSuccess, disableCreate = false, disablePreview = false, placeholder }: AvatarInputProps) {
  const chooser = useRef<MediaInputHandle>(null);
  // undefined: the owner's own avatar; null: deleted here; a text: the image just chosen.
  const [preview, setPreview] = useState<string | null | undefined>(undefined);
  const [uploading, setUploading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [updateDoc] = useMutation(UpdateDoc, docMutationOptions);
  const [updateUser] = useMutation(UpdateUser, userMutationOptions);
  const owner = doc ?? user;
  const ownUri = owner?.avatar?.thumbnail || owner?.avatar?.uri || undefined;
  const shownUri = preview === undefined ? ownUri : (preview ?? undefined);
  const hasAvatar = preview === undefined ? !!owner?.avatar : preview !== null;
  const busy = uploading || saving;

  const persist = async (avatar: AvatarRecord | null) => {
    if (disableCreate) return;
    setSaving(true);
    try {
      await saveAvatar({ doc, user }, avatar, { updateDoc: updateDoc as AvatarMutation, updateUser: updateUser as AvatarMutation });
    } finally {
      setSaving(false);
    }
  };

  const fail = (failure: unknown) => setError(errorText(failure));

  const onUploaded = async (upload: MediaFileRecord) => {
    const avatar = toAvatarRecord(upload);
    try {
      await persist(avatar);
      onCreateSuccess?.({ ...avatar, uri: upload.uri });
    } catch (failure) {
      setPreview(undefined);
      fail(failure);
    }
  };

  const remove = async () => {
    setError(null);
    try {
      await persist(null);
      setPreview(null);
      onDeleteSuccess?.();
    } catch (failure) {
      fail(failure);
    }
  };

  const showPreview = hasAvatar || !disablePreview;
  const account = user ? { ...user, avatar: shownUri ? { uri: shownUri } : null } : null;

  return (
    <YStack testID="AvatarInput" gap="$3" alignItems={doc ? "stretch" : "center"}>
      {showPreview ? (
        doc ? (
          <DocPreview uri={shownUri} placeholder={placeholder} />
        ) : shownUri || !placeholder ? (
          <AccountAvatar testID="AvatarInput.Preview" item={account} size="$10" circular />
        ) : (
          placeholder
        )
      ) : null}
      <YStack alignItems="center" gap="$2">
        {busy ? (
          <Spinner testID="AvatarInput.Busy" size="small" />
        ) : (
          <Menu
            trigger={
              <Button testID="AvatarInput.Button.Trigger" size="$3" borderRadius={1000} icon={<Camera size={16} />} aria-label={__("Choose Photo")} />
            }
            items={[
              {
                title: __("Choose Photo"),
                icon: ImagePlus,
                testID: "AvatarInput.Item.ChoosePhoto",
                onSelect: () => {
                  setError(null);
                  chooser.current?.openImageLibrary();
                },
              },
              hasAvatar && { title: __("Delete Photo"), icon: Trash2, destructive: true, testID: "AvatarInput.Item.DeletePhoto", onSelect: () => void remove() },
            ]}
          />
        )}
        {description ? (
          <SizableText size="$3" color="$color10" textAlign="center">
            {description}
          </SizableText>
        ) : null}
        {error ? (
          <SizableText testID="AvatarInput.Error" size="$3" color="$red10" textAlign="center">
            {error}
          </SizableText>
        ) : null}
      </YStack>
      <MediaInput
        ref={chooser}
        mediaType="Image"
        onLoading={(asset) => {
          setUploading(!!asset);
          // The chosen picture shows at once, before it has reached the store.
          if (asset?.progress === 0 && asset.uri) setPreview(asset.uri);
        }}
        onError={(failure) => {
          setPreview(undefined);
          fail(failure);
        }}
        onUploadSuccess={(upload) => void onUploaded(upload)}
      />
    </YStack>
  );
}
