"use client";

import { useApolloClient, useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { useState } from "react";
import { SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { cardMutationOptions } from "@/data/entities/paymentHandlers";
import { CreateCard, ViewerCards } from "@/data/operations";
import { accessTokenAtom } from "@/data/session/clientSession";
import { __ } from "@/i18n/localisation";
import { resolveHref } from "@/routing/href";
import { useRoutePathname, useRouteSearch } from "@/routing/location";
import LinkButton from "@/routing/RouterLink";
import { PriceText } from "@/ui/money/PriceText";
import { CardForm, type CardFormResult } from "./cards/CardForm";
import { CardRow } from "./cards/CardRow";
import type { CardNode } from "./cards/cardRecord";
import type { CardToken } from "./cards/cardToken";

export interface PurchaseResult {
  cardId: string;
  servicePaymentId?: string;
}

export interface CheckoutProps {
  label?: string;
  price?: string;
  currency: string;
  service: "STRIPE";
  disabled?: boolean;
  onPurchase: (result: PurchaseResult) => Promise<void>;
}

function Price({ price, currency }: { price?: string; currency: string }) {
  return (
    <YStack gap="$1">
      <SizableText size="$2" textTransform="uppercase" letterSpacing={0.6} color="$color10">
        {__("Price")}
      </SizableText>
      <PriceText price={price} currency={currency} testID="Buy.Price" />
    </YStack>
  );
}

/** Buying with a saved card or a new one; signed out, a way to sign in and come back. */
export function Checkout({ label, price, currency, disabled = false, onPurchase }: CheckoutProps) {
  const session = useAtomValue(accessTokenAtom);
  const ready = useApolloIdentityReady();
  const pathname = useRoutePathname();
  const search = useRouteSearch();
  const client = useApolloClient();
  const cards = useQuery(ViewerCards, { variables: { offset: 0, limit: 20 }, skip: !ready || !session });
  const saved = (cards.data?.viewer?.cards?.nodes ?? []) as CardNode[];
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [anotherCard, setAnotherCard] = useState(false);
  const [busy, setBusy] = useState(false);
  const tier = price ?? "";
  const selected = saved.find((card) => card.id === selectedId) ?? saved[0] ?? null;

  // `onPurchase` shows its own failure; the press only waits for it.
  const run = async (cardId: string | null | undefined) => {
    if (!cardId) return;
    setBusy(true);
    try {
      await onPurchase({ cardId });
    } finally {
      setBusy(false);
    }
  };

  const heading = label ? (
    <SizableText fontWeight="700" color="$color11" testID="Buy.Label">
      {label}
    </SizableText>
  ) : null;

  if (!session) {
    return (
      <YStack gap="$3">
        {heading}
        <XStack alignItems="center" justifyContent="space-between" gap="$3">
          <Price price={price} currency={currency} />
          <LinkButton theme="blue" href={resolveHref({ pathname: "/signin", params: { redirect: `${pathname}${search}` } })} testID={`Buy.Button:${tier}`}>
            {__("Sign in to buy")}
          </LinkButton>
        </XStack>
      </YStack>
    );
  }

  if (cards.loading && saved.length === 0) {
    return (
      <YStack gap="$3">
        {heading}
        <Spinner alignSelf="flex-start" />
      </YStack>
    );
  }

  if (saved.length === 0 || anotherCard) {
    const saveAndBuy = async (result: CardFormResult) => {
      const created = await client.mutate({ mutation: CreateCard, variables: { input: [{ cardToken: result as CardToken }] }, ...cardMutationOptions });
      const card = created.data?.createCard?.[0] as CardNode | undefined;
      setAnotherCard(false);
      if (card) setSelectedId(card.id);
      await onPurchase({ cardId: card?.serviceCardId ?? "" });
    };
    return (
      <YStack gap="$3">
        {heading}
        <CardForm
          testID="Buy.CardForm"
          navBar={false}
          title={<PriceText price={price} currency={currency} size="$6" />}
          doneTitle={__("Buy")}
          onSubmit={saveAndBuy}
          onExit={() => setAnotherCard(false)}
        />
      </YStack>
    );
  }

  return (
    <YStack gap="$3">
      {heading}
      <Price price={price} currency={currency} />
      <SizableText size="$3" fontWeight="600">
        {__("Payment method")}
      </SizableText>
      <YStack gap="$1" role="radiogroup">
        {saved.map((card) => (
          <XStack key={card.id} alignItems="center" gap="$2" role="radio" aria-checked={card.id === selected?.id} testID={`Buy.Card:${card.id}`}>
            <YStack width={10} height={10} borderRadius={5} borderWidth={1} borderColor="$blue10" backgroundColor={card.id === selected?.id ? "$blue10" : "transparent"} />
            <YStack flex={1}>
              <CardRow card={card} mini onPress={() => setSelectedId(card.id)} />
            </YStack>
          </XStack>
        ))}
      </YStack>
      <XStack gap="$2" flexWrap="wrap">
        <Button chromeless onPress={() => setAnotherCard(true)} disabled={busy} testID="Buy.Button.CreateCard">
          {__("Use another card")}
        </Button>
        <Button theme="blue" disabled={busy || disabled} icon={busy ? <Spinner /> : undefined} onPress={() => void run(selected?.serviceCardId).catch(() => undefined)} testID={`Buy.Button:${tier}`}>
          {__("Buy")}
        </Button>
      </XStack>
    </YStack>
  );
}
