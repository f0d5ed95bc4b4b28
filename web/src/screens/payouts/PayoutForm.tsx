"use client";

import { useApolloClient, useMutation } from "@apollo/client";
import { useState } from "react";
import { Paragraph, SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { payoutMutationOptions } from "@/data/entities/paymentHandlers";
import { CreatePayout, UpdatePayout } from "@/data/operations";
import { openDesktopUrl } from "@/desktop/commands";
import { errorText } from "@/feedback/errorText";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useLocalSearchParams } from "@/routing/params";
import { useGoBack } from "@/routing/useGoBack";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { PAYOUT_SERVICES } from "./payoutAccount";

type PayoutServiceName = keyof typeof PAYOUT_SERVICES;

/** Creates or updates a payout account, then opens the provider's onboarding in the browser. */
export function PayoutFormScreen() {
  const params = useLocalSearchParams();
  const payoutId = typeof params.payoutId === "string" ? params.payoutId : null;
  const userId = typeof params.userId === "string" ? params.userId : null;
  const client = useApolloClient();
  const back = useGoBack("/account");
  const [createPayout] = useMutation(CreatePayout, payoutMutationOptions);
  const [updatePayout] = useMutation(UpdatePayout, payoutMutationOptions);
  const [busy, setBusy] = useState<PayoutServiceName | null>(null);

  const request = async (service: PayoutServiceName) => {
    setBusy(service);
    let accountLink: string | null | undefined;
    try {
      const result = payoutId
        ? (await updatePayout({ variables: { input: [{ id: payoutId }] } })).data?.updatePayout
        : (await createPayout({ variables: { input: [{ userId, service }] } })).data?.createPayout;
      accountLink = result?.[0]?.accountLink;
    } catch (error) {
      // A refused request is said, and the button can be pressed again.
      Toast.show(errorText(error, __("The payout account could not be saved.")), { type: "error" });
      setBusy(null);
      return;
    }
    // What follows the request is best effort: the account exists either way.
    if (accountLink) await openDesktopUrl(accountLink).catch(() => null);
    await client.refetchQueries({ include: ["UserPayoutsList"] }).catch(() => null);
    await back();
  };

  return (
    <ScreenContainer size={560} paddingHorizontal="$4" gap="$4" testID="PayoutForm">
      <PageHead title={__("Payout")} />
      <ScreenHeader isModal title={__("Payout")} left={{ type: "close", onPress: () => void back(), testID: "NavBar.Close" }} />
      {(Object.keys(PAYOUT_SERVICES) as PayoutServiceName[]).map((name) => {
        const service = PAYOUT_SERVICES[name];
        return (
          <YStack key={name} borderWidth={1} borderColor="$borderColor" borderRadius="$5" padding="$4" gap="$3" testID={`PayoutForm.Service:${name}`}>
            <XStack gap="$3" alignItems="center">
              <service.icon size={28} />
              <SizableText size="$6" fontWeight="700">
                {service.name()}
              </SizableText>
            </XStack>
            <Paragraph color="$color10">{service.description()}</Paragraph>
            <Button theme="blue" disabled={busy !== null} icon={busy === name ? <Spinner /> : undefined} onPress={() => void request(name)} testID={`PayoutForm.Continue:${name}`}>
              {service.callToAction()}
            </Button>
          </YStack>
        );
      })}
    </ScreenContainer>
  );
}
