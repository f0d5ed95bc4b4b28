"use client";

import { useMutation, useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { MessageCircle, X } from "lucide-react";
import { useRef } from "react";
import { ulid } from "ulid";
import { H3, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { commentMutationOptions } from "@/data/entities/commentHandler";
import { CreateComment, DocCommentsList, ViewerIdentity } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { __ } from "@/i18n/localisation";
import { relativeDate } from "@/i18n/relativeDate";
import type { Href } from "@/routing/href";
import { Link } from "@/routing/Link";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { profileHref } from "@/screens/profiles/profileRoute";
import { AccountAvatar, type AvatarAccount } from "@/ui/frame/AccountAvatar";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { useMountedNow } from "@/ui/useMountedNow";
import { CommentForm } from "./CommentForm";

type Author = AvatarAccount & { id: string; username?: string | null; name?: string | null };

export interface CommentNode {
  id: string;
  userId?: string | null;
  docId?: string | null;
  content?: string | null;
  created?: string | null;
  user?: Author | null;
}

/** A comment shown before the service has it: a fresh id marked as such, the viewer as author. */
function optimisticComment(docId: string, content: string, viewer: Author, now = new Date()) {
  return { __typename: "Comment", id: `${ulid()}-optimistic`, userId: viewer.id, docId, content, created: now.toISOString(), user: { __typename: "User", avatar: null, ...viewer } };
}

function CommentItem({ comment, now }: { comment: CommentNode; now: Date | null }) {
  const author = comment.user;
  const href = author ? profileHref(author) : comment.userId ? profileHref({ id: comment.userId }) : undefined;
  const name = author?.username || author?.name || "";
  return (
    <XStack testID={`DocCommentsScreen.CommentItem:${comment.id}`} gap="$2" paddingVertical="$2">
      {href ? (
        <Link href={href} style={{ textDecoration: "none" }}>
          <AccountAvatar item={author ?? { name }} size="$3" circular />
        </Link>
      ) : null}
      <YStack flex={1} gap="$1">
        <XStack gap="$2" alignItems="center">
          {href ? (
            <Link href={href} style={{ textDecoration: "none", color: "inherit" }}>
              <SizableText size="$3" fontWeight="600">
                {name}
              </SizableText>
            </Link>
          ) : null}
          {now && comment.created ? (
            <SizableText size="$2" color="$color10">
              {relativeDate(comment.created, now)}
            </SizableText>
          ) : null}
        </XStack>
        <Paragraph size="$3" whiteSpace="pre-wrap">
          {comment.content}
        </Paragraph>
      </YStack>
    </XStack>
  );
}

export interface CommentsPanelProps {
  docId: string | null;
  /** Where signing in from the panel comes back to: this comments address and page. */
  redirect: Href;
  presentation: "docked" | "overlay";
  onClose?: () => void;
}

/** A document's comments, newest page last, with the field to add one. */
export function CommentsPanel({ docId, redirect, presentation, onClose }: CommentsPanelProps) {
  const session = useAtomValue(accessTokenAtom);
  const viewerQuery = useQuery<{ viewer?: Author | null }>(ViewerIdentity, { skip: !session });
  const viewer = session ? viewerQuery.data?.viewer : null;
  const paged = usePagedQuery<CommentNode>(DocCommentsList, { path: "node.comments", variables: { docId, offset: 0, limit: 10 }, skip: !docId });
  const [createComment] = useMutation(CreateComment, commentMutationOptions);
  const area = useRef<HTMLDivElement | null>(null);
  const now = useMountedNow();
  const docked = presentation === "docked";

  const submit = async (id: string, content: string) => {
    if (!viewer) return;
    await createComment({ variables: { input: [{ docId: id, content }] }, optimisticResponse: { createComment: [optimisticComment(id, content, viewer)] } });
    if (area.current) area.current.scrollTop = area.current.scrollHeight;
  };

  return (
    <YStack testID="DocDetailScreen.CommentsPanel" position="relative" flex={1} minHeight={0} gap="$3" padding="$3" borderLeftWidth={docked ? 1 : 0} borderColor="$borderColor" backgroundColor="$background">
      <LoadingBar loading={paged.loading && !!docId} />
      <XStack alignItems="center" justifyContent="space-between">
        <XStack alignItems="center" gap="$2">
          <YStack width={32} height={32} borderRadius={16} backgroundColor="$color3" alignItems="center" justifyContent="center">
            <MessageCircle size={16} />
          </YStack>
          <H3 size="$5" fontWeight="600">
            {__("Comments")}
          </H3>
        </XStack>
        {docked && onClose ? <Button testID="DocDetailScreen.CommentsClose" aria-label={__("Close comments")} circular chromeless size="$3" icon={<X size={16} />} onPress={onClose} /> : null}
      </XStack>
      {docId ? (
        <YStack testID="DocDetailScreen.CommentsList" flex={1} minHeight={0}>
          <PagedList<CommentNode>
            paged={paged}
            windowScroll={false}
            endless
            scrollAreaRef={area}
            empty={
              <YStack testID="DocDetailScreen.CommentsEmpty" alignItems="center" padding="$4" gap="$1">
                <SizableText size="$3" fontWeight="600">
                  {__("No comments yet")}
                </SizableText>
                <SizableText size="$2" color="$color11" textAlign="center">
                  {__("Be the first to share a thought about this document.")}
                </SizableText>
              </YStack>
            }
          >
            {(comments) => comments.map((comment) => <CommentItem key={comment.id} comment={comment} now={now} />)}
          </PagedList>
        </YStack>
      ) : null}
      <YStack testID="DocDetailScreen.CommentsComposer">{docId ? <CommentForm docId={docId} viewer={viewer} redirect={redirect} onSubmit={submit} /> : null}</YStack>
    </YStack>
  );
}
