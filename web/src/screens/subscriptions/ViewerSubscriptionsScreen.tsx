"use client";

import { useMutation } from "@apollo/client";
import { useAtomValue } from "jotai";
import { Sparkles } from "lucide-react";
import { Paragraph, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { subscriptionMutationOptions } from "@/data/entities/paymentHandlers";
import { getServicePlan, type BillingInterval } from "@/money";
import { CreateSubscription, DeleteSubscription, ViewerSubscriptionsList } from "@/data/operations";
import { currencyAtom } from "@/data/storage/settingsCells";
import { errorText } from "@/feedback/errorText";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useGoBack } from "@/routing/useGoBack";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { ListRow } from "@/ui/frame/ListRow";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { UserRow } from "@/ui/frame/UserRow";
import { SubscriptionSummary, type SubscriptionInterval } from "@/ui/money/SubscribeButton";

interface SubscriptionNode {
  id: string;
  vendorId: string;
  service?: string | null;
  status?: string | null;
  vendor?: {
    id: string;
    name?: string | null;
    username?: string | null;
    avatar?: { uri?: string | null; thumbnail?: string | null } | null;
    subscriptionPrice?: string | null;
    subscriptionInterval?: SubscriptionInterval | null;
  } | null;
}

const STORE_NOTES: Record<string, () => string> = {
  APPLE: () => __("Your subscription is managed by the iOS App Store. Manage your subscriptions via your iOS app."),
  GOOGLE: () => __("Your subscription is managed by the Google Play Store. Manage your subscriptions via your Android app."),
};

const PLAN_INTERVALS: Record<BillingInterval, SubscriptionInterval> = { monthly: "MONTH", yearly: "YEAR" };

/** Who the subscription is to: a creator with their price, or one of the service's own plans with what a period costs. */
function VendorRow({ subscription, currency }: { subscription: SubscriptionNode; currency: string }) {
  const plan = getServicePlan(subscription.vendorId);
  if (plan) {
    const summary = plan.billingAmount === null ? undefined : <SubscriptionSummary amount={plan.billingAmount} currency={plan.currency} interval={PLAN_INTERVALS[plan.interval]} />;
    return <ListRow alignItems="center" icon={Sparkles} title={__("%s plan", plan.name)} subtitle={summary} cursor="default" />;
  }
  const vendor = subscription.vendor ?? { id: subscription.vendorId };
  return <UserRow user={vendor} description={<SubscriptionSummary price={vendor.subscriptionPrice} currency={currency} interval={vendor.subscriptionInterval} />} />;
}

function SubscriptionRow({ subscription, currency }: { subscription: SubscriptionNode; currency: string }) {
  const [deleteSubscription, deleting] = useMutation(DeleteSubscription, subscriptionMutationOptions);
  const [createSubscription, creating] = useMutation(CreateSubscription, subscriptionMutationOptions);
  const canceled = subscription.status === "CANCELED";
  const failed = (error: unknown) => Toast.show(errorText(error, __("Something went wrong")), { type: "error" });
  const cancel = () => void deleteSubscription({ variables: { input: [{ id: subscription.id }] } }).catch(failed);
  const again = () => void createSubscription({ variables: { input: [{ vendorId: subscription.vendorId, service: subscription.service }] } }).catch(failed);
  const note = subscription.service ? STORE_NOTES[subscription.service] : undefined;
  return (
    <YStack gap="$2" testID={`ViewerSubscriptionsScreen.UserItem:${subscription.vendorId}`}>
      <XStack alignItems="center" gap="$3">
        <YStack flex={1}>
          <VendorRow subscription={subscription} currency={currency} />
        </YStack>
        {subscription.service === "STRIPE" ? (
          canceled ? (
            <Button theme="blue" size="$3" disabled={creating.loading} onPress={again} testID={`ViewerSubscriptionsScreen.SubscribeAgain:${subscription.vendorId}`}>
              {__("Subscribe again")}
            </Button>
          ) : (
            <Button theme="red" size="$3" disabled={deleting.loading} onPress={cancel} testID={`ViewerSubscriptionsScreen.Cancel:${subscription.vendorId}`}>
              {__("Cancel subscription")}
            </Button>
          )
        ) : null}
      </XStack>
      {note ? <Paragraph size="$3" color="$color10">{note()}</Paragraph> : null}
    </YStack>
  );
}

/** The creators and plans the viewer subscribes to. */
export function ViewerSubscriptionsScreen() {
  const ready = useApolloIdentityReady();
  const back = useGoBack("/account");
  const cell = useAtomValue(currencyAtom);
  // The desktop's locale is always en-US, whose currency is USD.
  const currency = cell || "USD";
  const paged = usePagedQuery<SubscriptionNode>(ViewerSubscriptionsList, { path: "viewer.subscriptions", skip: !ready });
  return (
    <ScreenContainer size={720} paddingHorizontal="$4" paddingBottom={96} gap="$4" testID="ViewerSubscriptionsScreen">
      <PageHead title={__("Subscriptions")} />
      <ScreenHeader left={{ type: "back", onPress: () => void back() }} title={__("Subscriptions")} />
      <LoadingBar loading={paged.loading} />
      <PagedList<SubscriptionNode> paged={paged} endless testID="ViewerSubscriptionsScreen.List" emptyDescription={__("List is empty")}>
        {(subscriptions) => (
          <YStack gap="$3">
            {subscriptions.map((subscription) => (
              <SubscriptionRow key={subscription.id} subscription={subscription} currency={currency} />
            ))}
          </YStack>
        )}
      </PagedList>
    </ScreenContainer>
  );
}
