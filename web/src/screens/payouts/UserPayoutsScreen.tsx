"use client";

import { useMutation, useQuery } from "@apollo/client";
import { AlertTriangle, Check, ChevronRight } from "lucide-react";
import { useEffect, useRef, type ComponentType, type ReactNode } from "react";
import { H2, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { payoutMutationOptions } from "@/data/entities/paymentHandlers";
import { DeletePayout, UserPayoutsList } from "@/data/operations";
import { openDesktopUrl } from "@/desktop/commands";
import { Alert } from "@/feedback/Alert";
import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";
import { simpleDate } from "@/i18n/simpleDate";
import { useLocalSearchParams } from "@/routing/params";
import { useGoBack } from "@/routing/useGoBack";
import { useRouter } from "@/routing/useRouter";
import { EnvironmentConfig } from "@/settings/environment";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { PriceText } from "@/ui/money/PriceText";
import {
  accountPageUrl,
  PAYOUT_SERVICES,
  payoutBalances,
  payoutFlags,
  payoutState,
  providerPayouts,
  scheduleUnit,
  type PayoutNode,
  type PayoutState,
} from "./payoutAccount";

const WAIT_REFETCH_MS = 20_000;

type PillColor = "green" | "orange" | "yellow" | "red" | "gray";

function Pill({ color, icon: Icon, children, testID }: { color: PillColor; icon?: ComponentType<{ size?: number }>; children: ReactNode; testID?: string }) {
  return (
    <XStack theme={color} backgroundColor="$color4" borderRadius="$10" paddingHorizontal="$2.5" paddingVertical="$1" gap="$1" alignItems="center" testID={testID}>
      {Icon ? <Icon size={12} /> : null}
      <SizableText size="$2" color="$color11" fontWeight="600">
        {children}
      </SizableText>
    </XStack>
  );
}

/** While the provider verifies the account, one timer fetches the list again every 20 seconds. */
function useWaitRefetch(state: PayoutState | null, refetch: () => unknown): void {
  const latest = useRef(refetch);
  latest.current = refetch;
  useEffect(() => {
    if (state !== "wait") return;
    const timer = setInterval(() => void latest.current(), WAIT_REFETCH_MS);
    return () => clearInterval(timer);
  }, [state]);
}

function StateRow({ state, account, onVerify, onUpdate }: { state: PayoutState; account: PayoutNode; onVerify: () => void; onUpdate: () => void }) {
  const flags = payoutFlags(account);
  const balances = payoutBalances(account);
  switch (state) {
    case "wait":
      return (
        <YStack gap="$1" testID="UserPayoutsScreen.Wait">
          <SizableText fontWeight="600">{__("Verifying your account")}</SizableText>
          <Paragraph color="$color10">{__("Please wait while Stripe verifies your account. This may take a while.")}</Paragraph>
        </YStack>
      );
    case "verify":
      return (
        <ActionRow color="blue" title={__("Finish verifying your account")} description={__("Access your Stripe dashboard to continue.")} onPress={onVerify} testID="UserPayoutsScreen.Verify" />
      );
    case "incomplete":
      return (
        <ActionRow color="yellow" title={__("Complete your payout account")} description={__("You need to provide more information to Stripe.")} onPress={onUpdate} testID="UserPayoutsScreen.Complete" />
      );
    default:
      return (
        <YStack gap="$3" testID="UserPayoutsScreen.Balances">
          <Paragraph color="$color10">{__("Payout is automatic after %s %s", String(flags.delayDays ?? 0), scheduleUnit(flags.interval))}</Paragraph>
          <XStack gap="$3" flexWrap="wrap">
            {balances.available.map((money, index) => (
              <BalanceTile key={`a${index}`} caption={__("Available")} amount={money.amount} currency={money.currency} />
            ))}
            {balances.pending.map((money, index) => (
              <BalanceTile key={`p${index}`} caption={__("Pending")} amount={money.amount} currency={money.currency} muted />
            ))}
          </XStack>
          <H2 size="$6" fontWeight="700">
            {__("Payouts")}
          </H2>
        </YStack>
      );
  }
}

function ActionRow({ color, title, description, onPress, testID }: { color: "blue" | "yellow"; title: string; description: string; onPress: () => void; testID: string }) {
  return (
    <XStack theme={color} backgroundColor="$color3" borderRadius="$4" padding="$3" alignItems="center" gap="$3" cursor="pointer" onPress={onPress} role="button" testID={testID}>
      <YStack flex={1}>
        <SizableText fontWeight="600" color="$color11">
          {title}
        </SizableText>
        <Paragraph size="$3">{description}</Paragraph>
      </YStack>
      <ChevronRight size={18} />
    </XStack>
  );
}

function BalanceTile({ caption, amount, currency, muted = false }: { caption: string; amount: number; currency: string; muted?: boolean }) {
  return (
    <YStack borderWidth={1} borderColor="$borderColor" borderRadius="$4" padding="$3" minWidth={140} testID={`UserPayoutsScreen.Balance.${muted ? "Pending" : "Available"}`}>
      <PriceText amount={amount} currency={currency} size="$7" color={muted ? "$color10" : "$color"} />
      <SizableText size="$2" color="$color10">
        {caption}
      </SizableText>
    </YStack>
  );
}

function payoutDate(created: number | null): string {
  if (created === null) return "";
  const when = new Date(created * 1000);
  const day = simpleDate(when);
  const time = dayjs(when).format("LT");
  return day === time ? day : `${day} ${time}`;
}

/** A user's payout account at the provider: its state, balances and payouts. */
export function UserPayoutsScreen() {
  const params = useLocalSearchParams();
  const userId = typeof params.userId === "string" ? params.userId : null;
  const ready = useApolloIdentityReady();
  const router = useRouter();
  const back = useGoBack({ pathname: "/account", params: { userId } });
  const query = useQuery(UserPayoutsList, { variables: { userId }, skip: !ready || !userId, fetchPolicy: "cache-and-network" });
  const [deletePayout] = useMutation(DeletePayout, payoutMutationOptions);
  const account = ((query.data?.user?.payouts?.nodes ?? [])[0] ?? null) as PayoutNode | null;
  const state = account ? payoutState(account) : null;
  useWaitRefetch(state, query.refetch);

  const service = PAYOUT_SERVICES[(account?.service as "STRIPE") ?? "STRIPE"] ?? PAYOUT_SERVICES.STRIPE;
  const flags = account ? payoutFlags(account) : null;
  const complete = !!flags?.chargesEnabled && !!flags.payoutsEnabled;
  const openProvider = (base: string) => {
    if (!account) return;
    void openDesktopUrl(accountPageUrl(base, account.serviceAccountId)).finally(() => void query.refetch());
  };
  const goUpdate = () => account && void router.push({ pathname: "/payout/[payoutId]/update", params: { payoutId: account.id } });
  const confirmDelete = () => {
    if (!account) return;
    Alert.alert(__("Delete Payout?"), __("This action cannot be reversed. You will lose all your data."), [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Delete payout"), style: "destructive", onPress: () => void deletePayout({ variables: { input: [{ id: account.id }] } }).then(() => back()) },
    ]);
  };

  return (
    <ScreenContainer size={720} paddingHorizontal="$4" paddingBottom={96} gap="$4" testID="UserPayoutsScreen">
      <PageHead title={__("Payout Account")} />
      <ScreenHeader
        left={{ type: "back", onPress: () => void back() }}
        title={__("Payout Account")}
        right={
          account
            ? {
                type: "more",
                testID: "UserPayoutsScreen.Menu",
                contextMenu: [
                  { key: "update", title: __("Update Payout Account"), onPress: goUpdate, testID: "UserPayoutsScreen.Update" },
                  { key: "delete", title: __("Delete Payout Account"), destructive: true, onPress: confirmDelete, testID: "UserPayoutsScreen.Delete" },
                ],
              }
            : undefined
        }
      />
      <LoadingBar loading={query.loading} />
      {account && state && flags ? (
        <YStack gap="$3">
          <XStack borderWidth={1} borderColor="$borderColor" borderRadius="$4" padding="$3" gap="$3" alignItems="center" cursor="pointer" role="button" onPress={() => openProvider(EnvironmentConfig.stripe.dashboardUrl)} testID="UserPayoutsScreen.Account">
            <service.icon size={22} />
            <SizableText flex={1} fontWeight="600">
              {service.name()}
            </SizableText>
            {account.currency ? <Pill color="gray">{account.currency.toUpperCase()}</Pill> : null}
            {account.defaultForCurrency ? <Pill color="gray">{__("Default")}</Pill> : null}
          </XStack>
          <YStack theme={complete ? undefined : "orange"} backgroundColor={complete ? "$color2" : "$color3"} borderRadius="$4" padding="$3" gap="$2" testID="UserPayoutsScreen.Status">
            <SizableText fontWeight="600">{complete ? __("Your payout account is complete.") : __("Your payout account is incomplete.")}</SizableText>
            <XStack gap="$2">
              <Pill color={flags.chargesEnabled ? "green" : "orange"} icon={flags.chargesEnabled ? Check : AlertTriangle}>
                {flags.chargesEnabled ? __("Charges enabled") : __("Charges disabled")}
              </Pill>
              <Pill color={flags.payoutsEnabled ? "green" : "orange"} icon={flags.payoutsEnabled ? Check : AlertTriangle}>
                {flags.payoutsEnabled ? __("Payouts enabled") : __("Payouts disabled")}
              </Pill>
            </XStack>
          </YStack>
          <StateRow state={state} account={account} onVerify={() => openProvider(EnvironmentConfig.stripe.accountVerificationUrl)} onUpdate={goUpdate} />
          <YStack gap="$2" testID="UserPayoutsScreen.List">
            {providerPayouts(account).map((payout) => {
              const status = service.statuses[payout.status];
              return (
                <XStack key={payout.id} borderWidth={1} borderColor="$borderColor" borderRadius="$4" padding="$3" alignItems="center" gap="$3" testID={`UserPayoutsScreen.Payout:${payout.id}`}>
                  <PriceText amount={payout.amount} currency={payout.currency} />
                  <SizableText flex={1} color="$color10" size="$3">
                    {payoutDate(payout.created)}
                  </SizableText>
                  {status ? (
                    <Pill color={status.color} icon={status.icon}>
                      {status.name()}
                    </Pill>
                  ) : (
                    <Pill color="gray">{payout.status}</Pill>
                  )}
                </XStack>
              );
            })}
          </YStack>
        </YStack>
      ) : !query.loading && query.data ? (
        <EmptyState icon={PAYOUT_SERVICES.STRIPE.icon} title={__("Payout account")} description={__("Add a payout account to start receiving payments.")} testID="UserPayoutsScreen.Empty">
          <Button theme="blue" onPress={() => void router.push({ pathname: "/payout/create", params: { userId } })} testID="UserPayoutsScreen.Add">
            {__("Add Payout Account")}
          </Button>
        </EmptyState>
      ) : null}
    </ScreenContainer>
  );
}
