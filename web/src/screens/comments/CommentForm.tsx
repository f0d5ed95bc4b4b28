"use client";

import { SendHorizontal } from "lucide-react";
import { useRef, useState } from "react";
import { XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import type { Href } from "@/routing/href";
import LinkButton from "@/routing/RouterLink";
import { resolveHref } from "@/routing/href";
import { TextField } from "@/ui/forms/TextField";
import { AccountAvatar, type AvatarAccount } from "@/ui/frame/AccountAvatar";

export interface CommentFormProps {
  docId: string;
  viewer: AvatarAccount | null | undefined;
  /** Where signing in comes back to. */
  redirect: Href;
  onSubmit: (docId: string, content: string) => Promise<unknown>;
}

/** The comment field, or for a signed-out reader the way to sign in and come back. */
export function CommentForm({ docId, viewer, redirect, onSubmit }: CommentFormProps) {
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);
  const field = useRef<HTMLInputElement | null>(null);
  if (!viewer) {
    return (
      <LinkButton href={{ pathname: "signin", params: { redirect: resolveHref(redirect) } }} testID="CommentForm.SignIn" width="100%">
        {__("Sign in to comment")}
      </LinkButton>
    );
  }
  const content = text.trim();
  const send = async () => {
    if (!content || sending) return;
    setSending(true);
    try {
      await onSubmit(docId, content);
      // Cleared only once the service has the comment: a failed send keeps what was typed.
      setText("");
      field.current?.blur();
    } catch {
      // The text stays for another try; the cache has already taken the comment back.
    } finally {
      setSending(false);
    }
  };
  return (
    <XStack alignItems="flex-end" gap="$2">
      <AccountAvatar item={viewer} size="$3" circular />
      <XStack flex={1}>
        <TextField ref={field as never} multiline syncFocusedValue testID="CommentForm.Input.Content" placeholder={__("Add a comment...")} value={text} onChangeText={setText} minHeight={44} maxHeight={112} />
      </XStack>
      {content ? <Button testID="CommentForm.Button.Send" aria-label={__("Send")} circular size="$3" disabled={sending} icon={<SendHorizontal size={16} />} onPress={() => void send()} /> : null}
    </XStack>
  );
}
