"use client";

import { useApolloClient, useMutation, useQuery } from "@apollo/client";
import { useEffect, useMemo, useRef, useState } from "react";
import { H3, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { withAuth } from "@/app-shell/auth/withAuth";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { userMutationOptions } from "@/data/entities/projectHandlers";
import { UpdateUser, UserUsername, ViewerEdit } from "@/data/operations";
import type { ArtworkRecord } from "@/documents/artwork/artwork";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { Link } from "@/routing/Link";
import { followOutsideLink } from "@/routing/outsideLinks";
import { useRouter } from "@/routing/useRouter";
import { PRODUCT } from "@/settings/product";
import { TextField } from "@/ui/forms/TextField";
import { ListRow } from "@/ui/frame/ListRow";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { NavBar } from "@/ui/frame/NavBar";
import { RowGroup } from "@/ui/frame/RowGroup";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { AvatarInput } from "./AvatarInput";
import { changedProfile, createUsernameCheck, formatPhoneNumber, type PendingProfile, type UsernameState } from "./profileEdit";
import { errorText } from "@/feedback/errorText";

interface EditedViewer {
  id: string;
  name?: string | null;
  username?: string | null;
  email?: string | null;
  phoneNumber?: string | null;
  googleSub?: string | null;
  appleSub?: string | null;
  avatar?: ArtworkRecord | null;
}

// Verifying a phone or an e-mail and linking Google or Apple run on the website's hosted sign-in service; the
// desktop opens the website's own profile page for them and reads the profile again when the window comes back.
const WEBSITE_PROFILE = `${PRODUCT.webUrl}/user/update`;

function useUsernameState(stored: string, typed: string | undefined): UsernameState {
  const client = useApolloClient();
  const [state, setState] = useState<UsernameState>("valid");
  const check = useMemo(
    () =>
      createUsernameCheck(
        stored,
        async (username) => {
          const { data } = await client.query<{ user?: { id: string } | null }>({ query: UserUsername, variables: { username }, fetchPolicy: "network-only" });
          return !!data?.user;
        },
        setState,
      ),
    [client, stored],
  );
  useEffect(() => () => check.dispose(), [check]);
  useEffect(() => check.check(typed ?? stored), [check, typed, stored]);
  return state;
}

function ContactRow({ label, value, testID }: { label: string; value: string | null; testID: string }) {
  return (
    <ListRow
      alignItems="center"
      testID={testID}
      title={label}
      subtitle={value ?? undefined}
      rightView={
        <Button size="$2" chromeless theme="blue" testID={`${testID}.Open`} onPress={() => void followOutsideLink(WEBSITE_PROFILE)}>
          {value ? __("Edit") : __("Add")}
        </Button>
      }
    />
  );
}

function LinkedAccountRow({ provider, connected }: { provider: string; connected: boolean }) {
  return (
    <ListRow
      alignItems="center"
      testID={`UpdateUserScreen.Row.${provider}`}
      title={provider}
      rightView={
        connected ? (
          <SizableText color="$color10">{__("Connected")}</SizableText>
        ) : (
          <Button size="$2" chromeless theme="blue" onPress={() => void followOutsideLink(WEBSITE_PROFILE)}>
            {__("Connect")}
          </Button>
        )
      }
    />
  );
}

function ProfileForm({ viewer }: { viewer: EditedViewer }) {
  const [pending, setPending] = useState<PendingProfile>({});
  const [error, setError] = useState<string | null>(null);
  const [updateUser, { loading: saving }] = useMutation(UpdateUser, userMutationOptions);
  const router = useRouter();
  const storedUsername = viewer.username ?? "";
  const usernameState = useUsernameState(storedUsername, pending.username);
  const changes = changedProfile(viewer, pending);
  const changed = Object.keys(changes).length > 0;
  const username = pending.username ?? storedUsername;

  const save = async () => {
    setError(null);
    try {
      await updateUser({ variables: { input: [changes] } });
      setPending({});
      Toast.show(__("User updated"), { type: "success" });
    } catch (failure) {
      setError(errorText(failure));
    }
  };

  return (
    <>
      <NavBar
        title={__("Edit Account")}
        left={{ type: "back", onPress: () => void router.push("/account"), testID: "UpdateUserScreen.Back" }}
        right={
          changed
            ? { title: __("Save"), testID: "UpdateUserScreen.Save", loading: saving, disabled: usernameState !== "valid", onPress: () => void save() }
            : null
        }
      />
      <YStack gap="$5" padding="$4">
        {error ? (
          <SizableText testID="UpdateUserScreen.Error" color="$red10">
            {error}
          </SizableText>
        ) : null}
        <AvatarInput
          user={viewer}
          onCreateSuccess={() => Toast.show(__("Avatar updated"), { type: "success" })}
          onDeleteSuccess={() => Toast.show(__("Avatar deleted"), { type: "success" })}
        />
        <TextField
          label={__("Name")}
          testID="UpdateUserScreen.Input.Name"
          value={pending.name ?? viewer.name ?? ""}
          onChangeText={(name) => setPending((current) => ({ ...current, name }))}
        />
        <YStack gap="$1.5">
          <TextField
            label={__("Username")}
            testID="UpdateUserScreen.Input.Username"
            value={username}
            alert={usernameState === "taken"}
            onChangeText={(typed) => setPending((current) => ({ ...current, username: typed }))}
            description={
              <>
                {__("Your unique link:")}
                {"\n"}
                {`${PRODUCT.domain}/`}
                <SizableText fontWeight="700">{username}</SizableText>
              </>
            }
          />
          {usernameState === "taken" ? (
            <SizableText testID="UpdateUserScreen.UsernameTaken" size="$3" color="$red10">
              {__("Username is already being used.")}
            </SizableText>
          ) : null}
        </YStack>
        <RowGroup>
          <ContactRow label={__("Phone")} value={viewer.phoneNumber ? formatPhoneNumber(viewer.phoneNumber) : null} testID="UpdateUserScreen.Row.Phone" />
          <ContactRow label={__("Email")} value={viewer.email ?? null} testID="UpdateUserScreen.Row.Email" />
          <LinkedAccountRow provider="Google" connected={!!viewer.googleSub} />
          <LinkedAccountRow provider="Apple" connected={!!viewer.appleSub} />
        </RowGroup>
        <YStack gap="$2">
          <H3 size="$6" color="$red10">
            {__("Delete your Account")}
          </H3>
          <Link href="user/delete" data-testid="UpdateUserScreen.Row.DeleteUser" style={{ textDecoration: "none", color: "inherit" }}>
            <Paragraph color="$color11">{__("This will permanently delete your account and your data, in accordance with applicable law.")}</Paragraph>
          </Link>
        </YStack>
      </YStack>
    </>
  );
}

/** Reads the profile again whenever the window comes back, as after finishing a step on the website. */
function useRefetchOnFocus(refetch: () => unknown) {
  const latest = useRef(refetch);
  latest.current = refetch;
  useEffect(() => {
    // Refreshing on focus is a courtesy; a failure shows as the query's own error.
    const onFocus = () => void Promise.resolve(latest.current()).catch(() => {});
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, []);
}

function UpdateUserContent() {
  const ready = useApolloIdentityReady();
  const query = useQuery<{ viewer?: EditedViewer | null }>(ViewerEdit, { skip: !ready, fetchPolicy: "cache-and-network" });
  useRefetchOnFocus(query.refetch);
  const viewer = query.data?.viewer;
  return (
    <ScreenContainer testID="UpdateUserScreen" size={720} paddingBottom="$8">
      <PageHead title={__("Edit Account")} />
      <LoadingBar loading={!viewer && (query.loading || !ready)} />
      {viewer ? <ProfileForm key={viewer.id} viewer={viewer} /> : null}
      {query.error && !viewer ? (
        <XStack padding="$4" gap="$3" alignItems="center">
          <SizableText color="$red10">{query.error.message}</SizableText>
          {/* A failed retry leaves the error shown. */}
          <Button size="$3" onPress={() => void query.refetch().catch(() => {})}>
            {__("Try again")}
          </Button>
        </XStack>
      ) : null}
    </ScreenContainer>
  );
}

export const UpdateUserScreen = withAuth(UpdateUserContent);
