"use client";

import { useApolloClient, useMutation } from "@apollo/client";
import { useState } from "react";
import { H3, Paragraph, SizableText, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useAuth } from "@/app-shell/auth/useAuth";
import { withAuth } from "@/app-shell/auth/withAuth";
import { PageHead } from "@/app-shell/PageHead";
import { DeleteUser } from "@/data/operations";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { useRouter } from "@/routing/useRouter";
import { NavBar } from "@/ui/frame/NavBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { errorText } from "@/feedback/errorText";

function DeleteUserContent() {
  const router = useRouter();
  const client = useApolloClient();
  const { logout } = useAuth();
  const [deleteUser, { loading }] = useMutation(DeleteUser);
  const [error, setError] = useState<string | null>(null);

  const deleteAccount = async () => {
    setError(null);
    try {
      await deleteUser();
    } catch (failure) {
      setError(errorText(failure));
      return;
    }
    await logout({ client });
  };

  const confirm = () =>
    Alert.alert(__("Delete Account?"), __("This action cannot be reversed. You will lose all your data."), [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Delete account permanently"), style: "destructive", onPress: () => void deleteAccount() },
    ]);

  return (
    <ScreenContainer testID="DeleteUserScreen" size={720}>
      <PageHead title={__("Delete your Account")} />
      <NavBar title={__("Delete your Account")} left={{ type: "back", onPress: () => void router.push("/account"), testID: "DeleteUserScreen.Back" }} />
      <YStack padding="$4">
        <YStack borderWidth="$0.5" borderColor="$borderColor" borderRadius="$4" backgroundColor="$color1" padding="$5" gap="$3">
          <H3 size="$6">{__("Delete your Account")}</H3>
          <Paragraph color="$color11">{__("This will permanently delete your account and your data, in accordance with applicable law.")}</Paragraph>
          <Paragraph color="$color11">{__("This action cannot be reversed. You will lose all your data.")}</Paragraph>
          {error ? (
            <SizableText testID="DeleteUserScreen.Error" color="$red10">
              {error}
            </SizableText>
          ) : null}
          <Button testID="DeleteUserScreen.Button.Delete" theme="red" alignSelf="flex-start" disabled={loading} opacity={loading ? 0.5 : 1} onPress={confirm}>
            {__("Delete your account permanently")}
          </Button>
        </YStack>
      </YStack>
    </ScreenContainer>
  );
}

export const DeleteUserScreen = withAuth(DeleteUserContent);
