"use client";

import { useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { UserX } from "lucide-react";
import { useMemo, useState } from "react";
import { H1, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { UserDetail, UserDocsList } from "@/data/operations";
import { __, __n } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { followOutsideLink } from "@/routing/outsideLinks";
import { DocGrid } from "@/screens/catalogue/DocGrid";
import { docLayoutAtom } from "@/screens/catalogue/docLayout";
import type { CardDoc } from "@/screens/catalogue/DocPreview";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { ShareMenu } from "@/screens/reader/ShareMenu";
import { PRODUCT } from "@/settings/product";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { descriptionParts } from "./descriptionLinks";
import { FollowButton } from "@/screens/reader/FollowButton";
import { DESCRIPTION_LINES, descriptionIsLong, profileHref, routeUserId } from "./profileRoute";

export interface ProfileUser {
  id: string;
  name?: string | null;
  username?: string | null;
  avatar?: { uri?: string | null; thumbnail?: string | null; width?: number | null; height?: number | null } | null;
  description?: string | null;
  isFollowing?: boolean | null;
  followers?: { totalCount?: number | null } | null;
  following?: { totalCount?: number | null } | null;
}

function Description({ text }: { text: string }) {
  const [expanded, setExpanded] = useState(false);
  const long = descriptionIsLong(text);
  return (
    <YStack gap="$1" alignItems="flex-start">
      <Paragraph testID="UserDetailScreen.Description" color="$color11" whiteSpace="pre-wrap" numberOfLines={long && !expanded ? DESCRIPTION_LINES : undefined}>
        {descriptionParts(text).map((part, index) =>
          "url" in part ? (
            <SizableText key={index} role="link" color="$blue10" cursor="pointer" textDecorationLine="underline" onPress={() => void followOutsideLink(part.url)}>
              {part.url}
            </SizableText>
          ) : (
            <SizableText key={index}>{part.text}</SizableText>
          ),
        )}
      </Paragraph>
      {long && !expanded ? (
        <Button size="$2" chromeless testID="UserDetailScreen.ReadMore" onPress={() => setExpanded(true)}>
          {__("Read more")}
        </Button>
      ) : null}
    </YStack>
  );
}

function ProfileHeader({ user }: { user: ProfileUser }) {
  const followers = user.followers?.totalCount ?? 0;
  const following = user.following?.totalCount ?? 0;
  return (
    <YStack testID="UserDetailScreen.Header" gap="$3" paddingVertical="$4">
      <AccountAvatar item={user} size="$10" circular />
      <YStack gap="$1">
        <H1 testID="UserDetailScreen.Name" size="$8" fontWeight="700">
          {user.name}
        </H1>
        {user.username ? <SizableText color="$color10">{`@${user.username}`}</SizableText> : null}
      </YStack>
      {user.username && user.description ? <Description text={user.description} /> : null}
      <XStack gap="$2">
        <LinkButton href={profileHref(user, "followers")} testID="ViewerAccountScreen.Row.UserFollowers" size="$3">
          {__n("%s follower", "%s followers", followers, followers)}
        </LinkButton>
        <LinkButton href={profileHref(user, "following")} testID="ViewerAccountScreen.Row.UserFollowing" size="$3">
          {__("%s following", following)}
        </LinkButton>
      </XStack>
    </YStack>
  );
}

/** A user's public face: header, follower counts, follow and share, and their documents. */
export function UserDetailScreen() {
  const params = useLocalSearchParams();
  const userId = routeUserId(params.userId);
  const ready = useApolloIdentityReady();
  const layout = useAtomValue(docLayoutAtom);
  const query = useQuery<{ user?: ProfileUser | null }>(UserDetail, { variables: { userId }, skip: !ready || !userId, fetchPolicy: "cache-and-network" });
  const paged = usePagedQuery<CardDoc>(UserDocsList, { path: "user.docs", variables: { userId }, skip: !ready || !userId });
  const user = query.data?.user;
  const loading = !ready || (query.loading && !user);
  const openGraph = useMemo(
    () =>
      user
        ? {
            title: `${user.name ?? ""} - ${PRODUCT.name}`,
            type: "profile",
            profile: { username: user.username },
            image: user.avatar?.uri ? [{ url: user.avatar.uri, width: user.avatar.width, height: user.avatar.height, alt: "User Photo" }] : undefined,
          }
        : undefined,
    [user],
  );

  if (!loading && !user) return <EmptyState testID="UserDetailScreen.NotFound" icon={UserX} title={__("Page not found")} />;

  return (
    <YStack testID="UserDetailScreen" position="relative" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$4" paddingBottom={96} gap="$3">
      <LoadingBar loading={loading} />
      {user ? (
        <>
          <PageHead title={user.name ?? ""} description={user.description ?? undefined} openGraph={openGraph} />
          <XStack justifyContent="flex-end" gap="$2">
            <FollowButton user={user} />
            <ShareMenu title={user.name ?? ""} description={user.description ?? ""} url={`${PRODUCT.webUrl}/${userId}`} />
          </XStack>
          <ProfileHeader user={user} />
          <DocGrid paged={paged} layout={layout} cardTestID={(doc) => `UserDetailScreen.DocCard:${doc.id}`} testID="UserDetailScreen.Docs" />
        </>
      ) : null}
    </YStack>
  );
}
