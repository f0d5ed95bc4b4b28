"use client";

import { useMutation, useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { Heart } from "lucide-react";
import { H2, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { subscriptionMutationOptions } from "@/data/entities/paymentHandlers";
import { CreateSubscription, User } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { errorText } from "@/feedback/errorText";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { useGoBack } from "@/routing/useGoBack";
import { SubscriptionPurchase, type PurchaseResult, type SubscriptionVendor } from "@/screens/plans/SubscriptionPurchase";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { UserRow } from "@/ui/frame/UserRow";
import { subscribeSignInHref } from "./subscribeRedirect";

interface Creator extends SubscriptionVendor {
  isSubscribed?: boolean | null;
  name?: string | null;
  username?: string | null;
  avatar?: { uri?: string | null; thumbnail?: string | null } | null;
}

const routeText = (value: string | string[] | undefined) => (typeof value === "string" && value ? value : null);

/** Subscribing to a creator, from their profile or from one of their documents. */
export function UserSubscribeScreen() {
  const params = useLocalSearchParams();
  const userId = routeText(params.userId);
  const docId = routeText(params.docId);
  const session = useAtomValue(accessTokenAtom);
  const ready = useApolloIdentityReady();
  const back = useGoBack(docId ? { pathname: "/doc/[docId]", params: { docId } } : { pathname: "/user/[userId]", params: { userId } });
  const query = useQuery(User, { variables: { userId }, skip: !ready || !userId });
  const [createSubscription] = useMutation(CreateSubscription, subscriptionMutationOptions);
  const creator = (query.data?.user ?? null) as Creator | null;
  const username = creator?.username ?? creator?.name ?? "";

  const purchase = async (result: PurchaseResult = {}) => {
    try {
      const serviceSubscriptionId = result.originalTransactionId ?? result.transactionId ?? result.purchaseToken;
      await createSubscription({ variables: { input: [{ vendorId: userId, service: "STRIPE", ...(serviceSubscriptionId ? { serviceSubscriptionId } : {}) }] } });
      await back();
    } catch (error) {
      Toast.show(errorText(error, __("Something went wrong")), { type: "error" });
      throw error;
    }
  };

  const action = session ? (
    <SubscriptionPurchase vendor={creator} onPurchaseSuccess={() => purchase()} analytics={{ vendor_id: userId }} />
  ) : session === null && userId ? (
    <LinkButton theme="blue" href={subscribeSignInHref(userId, docId)} testID="UserSubscribeScreen.SignIn">
      {__("Sign in")}
    </LinkButton>
  ) : null;

  return (
    <ScreenContainer size={560} paddingHorizontal="$4" gap="$4" testID="UserSubscribeScreen">
      <PageHead title={__("Subscribe")} />
      <ScreenHeader left={{ type: "back", onPress: () => void back() }} />
      <LoadingBar loading={query.loading} />
      {creator ? (
        <YStack gap="$4" alignItems="center">
          {creator.isSubscribed ? (
            <H2 size="$7" fontWeight="700" textAlign="center" testID="UserSubscribeScreen.Subscribed">
              {__("You are already subscribed to %s", username)}
            </H2>
          ) : (
            <>
              <H2 size="$7" fontWeight="700" textAlign="center">
                {__("Get unlimited hearts")}
              </H2>
              <XStack alignItems="center" gap="$3">
                <Heart size={64} color="var(--red10)" fill="var(--red10)" />
                <SizableText size="$10" fontWeight="700">
                  ∞
                </SizableText>
              </XStack>
              <Paragraph textAlign="center">{__("Subscribe to %s and get unlimited access to content", username)}</Paragraph>
            </>
          )}
          <YStack alignSelf="stretch">
            <UserRow user={creator} />
          </YStack>
          {action}
        </YStack>
      ) : null}
    </ScreenContainer>
  );
}
