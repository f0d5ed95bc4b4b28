"use client";

import { useMutation, useQuery } from "@apollo/client";
import { CircleCheck } from "lucide-react";
import isEqual from "lodash/isEqual";
import { useState } from "react";
import { H2, Paragraph, YStack } from "tamagui";
import { withAuth } from "@/app-shell/auth/withAuth";
import { trackWebEvent } from "@/data/analytics";
import { useViewer } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { PageHead } from "@/app-shell/PageHead";
import { userMutationOptions } from "@/data/entities/projectHandlers";
import { CreateUser, UpdateUser, User } from "@/data/operations";
import { toArtworkInput, toArtworkFormValue, type ArtworkRecord } from "@/documents/artwork/artwork";
import { __ } from "@/i18n";
import { useLocalSearchParams } from "@/routing/params";
import LinkButton from "@/routing/RouterLink";
import { useRouter } from "@/routing/useRouter";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { OrganizationForm, type EditedOrganization, type OrganizationValues } from "./OrganizationForm";

interface CreatedAccount {
  id: string;
  name?: string | null;
  username?: string | null;
}

/** Every value; the avatar as an artwork input once one was chosen or removed. */
const accountInput = (values: OrganizationValues, initialAvatar: OrganizationValues["avatar"] = null) => ({
  name: values.name.trim(),
  username: values.username.trim(),
  description: values.description,
  subscriptionPrice: values.subscriptionPrice,
  subscriptionInterval: values.subscriptionInterval,
  ...(isEqual(values.avatar, initialAvatar) ? {} : { avatar: toArtworkInput(values.avatar as ArtworkRecord | null) }),
});

function CreateOrganizationScreenContent() {
  // The viewer is loaded so that the new account joins its cached organizations.
  useViewer();
  const router = useRouter();
  const [, setOrganization] = useCurrentOrganization();
  const [createUser] = useMutation(CreateUser, userMutationOptions);
  const [created, setCreated] = useState<CreatedAccount | null>(null);
  if (created) return <CreatedCard account={created} />;
  return (
    <>
      <PageHead title={__("Create Organization")} />
      <OrganizationForm
        onLeave={() => void router.back()}
        onSave={async (values) => {
          const result = await createUser({ variables: { input: [{ isOrganization: true, ...accountInput(values) }] } });
          const account = (result.data as { createUser?: CreatedAccount[] } | null)?.createUser?.[0];
          if (!account) throw new Error(__("The account could not be created."));
          setOrganization({ id: account.id, username: account.username, name: account.name });
          trackWebEvent("sign_up", { method: "organization" });
          setCreated(account);
        }}
      />
    </>
  );
}

function CreatedCard({ account }: { account: CreatedAccount }) {
  const router = useRouter();
  return (
    <ScreenContainer size={560} paddingHorizontal="$4" paddingTop="$8">
      <YStack testID="CreateOrganizationScreen.Card.Success" gap="$3" padding="$5" borderWidth={1} borderColor="$borderColor" borderRadius="$6" alignItems="center">
        <CircleCheck size={40} color="var(--green10)" />
        <H2 size="$7">{__("Account created")}</H2>
        <Paragraph textAlign="center" color="$color11">
          {__("You have successfully created your organization account. You can now create your first doc.")}
        </Paragraph>
        <LinkButton testID="CreateOrganizationScreen.Button.CreateDoc" theme="blue" href={{ pathname: "doc/create", params: { userId: account.id, first: "true" } }}>
          {__("Add your first doc")}
        </LinkButton>
        <LinkButton testID="CreateOrganizationScreen.Button.User" chromeless onPress={() => void router.replace({ pathname: "/docs", params: { userId: account.username ?? account.id } })}>
          {__("Go to Account")}
        </LinkButton>
      </YStack>
    </ScreenContainer>
  );
}

function EditOrganizationScreenContent() {
  const router = useRouter();
  const { userId } = useLocalSearchParams<{ userId: string }>();
  const query = useQuery<{ user?: EditedOrganization | null }>(User, { variables: { userId }, skip: !userId, fetchPolicy: "cache-and-network" });
  const [updateUser] = useMutation(UpdateUser, userMutationOptions);
  const account = query.data?.user;
  if (!account) return null;
  return (
    <>
      <PageHead title={account.name || __("Edit account")} />
      <OrganizationForm
        key={account.id}
        organization={account}
        onLeave={() => void router.back()}
        onSave={(values) => updateUser({ variables: { input: [{ id: account.id, ...accountInput(values, toArtworkFormValue(account.avatar)) }] } })}
        onSaved={() => void router.back()}
      />
    </>
  );
}

export const CreateOrganizationScreen = withAuth(CreateOrganizationScreenContent);
export const EditOrganizationScreen = withAuth(EditOrganizationScreenContent);
