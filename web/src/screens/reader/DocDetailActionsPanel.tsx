"use client";

import { Bookmark, LayoutTemplate, MessageSquare } from "lucide-react";
import type { MouseEvent } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { trackWebEvent } from "@/data/analytics";
import { buildDocCommentsHref } from "@/documents/pages/docAddress";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { FollowButton } from "./FollowButton";
import type { ReaderDoc, ReaderRoute, ReaderUser } from "./readerModel";
import { useSaveToggle } from "./useSaveToggle";

// The one showcase template whose use is reported with its campaign.
const SHOWCASE_TEMPLATES: Record<string, { showcase_id: string; solution: string }> = {
  "client-intake-triage-template": { showcase_id: "client-intake-triage", solution: "professional-services" },
};

function templateUseEvent(doc: Pick<ReaderDoc, "id" | "slug">): Record<string, string> {
  return { template_id: doc.id, ...(doc.slug ? SHOWCASE_TEMPLATES[doc.slug] : undefined) };
}

const profileHref = (user: ReaderUser) => ({ pathname: "[userId]", params: { userId: user.username || user.id } });

function PersonLink({ user, testID }: { user: ReaderUser; testID?: string }) {
  return (
    <Link href={profileHref(user)} data-testid={testID} style={{ textDecoration: "none" }}>
      <XStack alignItems="center" gap="$2" paddingVertical="$1">
        <AccountAvatar item={user} size="$2" />
        <SizableText size="$4" fontWeight="500">
          {user.name || user.username || user.id}
        </SizableText>
      </XStack>
    </Link>
  );
}

function SaveButton({ doc }: { doc: ReaderDoc }) {
  const { saved, busy, toggle } = useSaveToggle(doc);
  const count = doc.saves?.totalCount ?? 0;
  return (
    <Button
      testID="DocDetailScreen.SaveCount"
      aria-label={saved ? __("Remove from Saved") : __("Save document")}
      aria-pressed={saved}
      disabled={busy}
      size="$3"
      flex={1}
      icon={<Bookmark size={16} fill={saved ? "currentColor" : "none"} />}
      onPress={() => void toggle()}
    >
      {count > 0 ? `${__("Save")} ${count}` : __("Save")}
    </Button>
  );
}

export interface DocDetailActionsPanelProps {
  doc: ReaderDoc;
  route: ReaderRoute;
  pagePath: readonly string[];
  ownerIsCurrent: boolean;
  /** Opens the comments on this screen; the link's address is kept for opening them elsewhere. */
  onOpenComments: (opener: HTMLElement) => void;
}

const withModifier = (event: MouseEvent) => event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey;

export function DocDetailActionsPanel({ doc, route, pagePath, ownerIsCurrent, onOpenComments }: DocDetailActionsPanelProps) {
  const owner = doc.user;
  const shares = (doc.activeShares?.nodes ?? []).filter((share) => share.user);
  const comments = doc.comments?.totalCount ?? 0;
  return (
    <YStack testID="DocDetailActionsPanel" gap="$3" padding="$3" borderRadius="$4" backgroundColor="$color2">
      {doc.template ? (
        <Link
          href={{ pathname: "doc/create", params: { docId: doc.id } }}
          data-testid="DocDetailActionsPanel.UseTemplate"
          onPress={() => void trackWebEvent("template_use", templateUseEvent(doc))}
          style={{ textDecoration: "none" }}
        >
          <XStack alignItems="center" justifyContent="center" gap="$2" paddingVertical="$2" borderRadius="$3" backgroundColor="$blue9">
            <LayoutTemplate size={16} color="white" />
            <SizableText size="$4" fontWeight="600" color="white">
              {__("Use template")}
            </SizableText>
          </XStack>
        </Link>
      ) : null}
      {!doc.savesDisabled || !doc.commentsDisabled ? (
        <XStack gap="$2">
          {!doc.savesDisabled ? <SaveButton doc={doc} /> : null}
          {!doc.commentsDisabled ? (
            <Link
              href={buildDocCommentsHref({ docId: route.docId ?? doc.id, userId: route.userId, slug: route.slug, pagePath })}
              data-testid="DocDetailScreen.CommentCount"
              onPress={(event) => {
                if (withModifier(event)) return;
                event.preventDefault();
                onOpenComments(event.currentTarget);
              }}
              style={{ textDecoration: "none", flex: 1, display: "flex" }}
            >
              <XStack flex={1} alignItems="center" justifyContent="center" gap="$2" height="$3" borderRadius="$3" backgroundColor="$color4">
                <MessageSquare size={16} />
                <SizableText size="$3">{comments > 0 ? `${__("Comments")} ${comments}` : __("Comments")}</SizableText>
              </XStack>
            </Link>
          ) : null}
        </XStack>
      ) : null}
      {owner && !ownerIsCurrent ? (
        <YStack gap="$1" testID="DocDetailActionsPanel.CreatedBy">
          <SizableText size="$2" color="$color10">
            {__("Created by")}
          </SizableText>
          <XStack alignItems="center" justifyContent="space-between" gap="$2">
            <PersonLink user={owner} />
            <FollowButton user={owner} />
          </XStack>
          {owner.isSubscribed ? (
            <Link href={{ pathname: "[userId]/subscribe", params: { userId: owner.username || owner.id } }} data-testid="DocDetailActionsPanel.Subscribed">
              <SizableText size="$3" color="$blue10">
                {__("Subscribed")}
              </SizableText>
            </Link>
          ) : null}
        </YStack>
      ) : null}
      {shares.length > 0 ? (
        <YStack gap="$1" testID="DocDetailActionsPanel.SharedWith">
          <SizableText size="$2" color="$color10">
            {__("Shared with")}
          </SizableText>
          {shares.map((share) => (
            <PersonLink key={share.id} user={share.user!} />
          ))}
        </YStack>
      ) : null}
    </YStack>
  );
}
