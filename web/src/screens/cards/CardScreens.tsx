"use client";

import { useMutation, useQuery } from "@apollo/client";
import { CreditCard } from "lucide-react";
import { H1, Paragraph, SizableText, Theme, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { withAuth } from "@/app-shell/auth/withAuth";
import { PageHead } from "@/app-shell/PageHead";
import { CardForm, type CardFormResult, type CardFormValues } from "@/blocks/payment/cards/CardForm";
import { CardBrandIcon, CardRow } from "@/blocks/payment/cards/CardRow";
import { cardDetails, cardExpiry, maskedCardNumber, type CardNode } from "@/blocks/payment/cards/cardRecord";
import type { CardToken } from "@/blocks/payment/cards/cardToken";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { cardMutationOptions } from "@/data/entities/paymentHandlers";
import { Card, CreateCard, UpdateCard, ViewerCards } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { useLocalSearchParams } from "@/routing/params";
import { useGoBack } from "@/routing/useGoBack";
import { useRouter } from "@/routing/useRouter";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { useCardActions } from "./useCardActions";

const routeText = (value: string | string[] | undefined) => (typeof value === "string" && value ? value : null);

function useRouteCardId(): string | null {
  return routeText(useLocalSearchParams().cardId);
}

/** The viewer's saved cards; the first one is the default. */
export function ViewerCardsScreen() {
  const ready = useApolloIdentityReady();
  const router = useRouter();
  const back = useGoBack("/account");
  const paged = usePagedQuery<CardNode>(ViewerCards, { path: "viewer.cards", skip: !ready });
  const { getCardActionButtons } = useCardActions();
  const hasCards = paged.nodes.length > 0;
  const addCard = () => void router.push("/card/create");
  return (
    <ScreenContainer size={720} paddingHorizontal="$4" paddingBottom={96} gap="$4" testID="ViewerCardsScreen">
      <PageHead title={__("Payment methods")} />
      <ScreenHeader
        left={{ type: "back", onPress: () => void back() }}
        title={__("Payment methods")}
        right={hasCards ? { title: __("New Card"), onPress: addCard, testID: "ViewerCardsScreen.NewCard" } : undefined}
      />
      <LoadingBar loading={paged.loading} />
      <PagedList<CardNode>
        paged={paged}
        endless
        testID="ViewerCardsScreen.List"
        empty={
          <EmptyState icon={CreditCard} title={__("Payment methods")} description={__("Payment methods can be credit or debit cards. You can add multiple cards and set one as default.")} testID="ViewerCardsScreen.Empty">
            <Button theme="blue" onPress={addCard} testID="ViewerCardsScreen.AddCard">
              {__("Add new credit or debit card")}
            </Button>
          </EmptyState>
        }
      >
        {(cards) => (
          <YStack gap="$2">
            {cards.map((card, position) => (
              <XStack key={card.id} gap="$2" alignItems="center" testID={`ViewerCardsScreen.Card:${card.id}`}>
                <YStack flex={1}>
                  <Link href={{ pathname: "/card/[cardId]", params: { cardId: card.id } }} style={{ textDecoration: "none", color: "inherit" }}>
                    <CardRow card={card} isDefault={position === 0} />
                  </Link>
                </YStack>
                {getCardActionButtons(card).map((action) => (
                  <Button key={action.key} size="$3" circular chromeless icon={action.icon} aria-label={action.title} theme={action.destructive ? "red" : undefined} onPress={action.onPress} testID={`ViewerCardsScreen.${action.key === "update" ? "Update" : "Delete"}:${card.id}`} />
                ))}
              </XStack>
            ))}
          </YStack>
        )}
      </PagedList>
    </ScreenContainer>
  );
}

/** One card, drawn large, with its address when the provider has one. */
export function CardDetailScreen() {
  const cardId = useRouteCardId();
  const ready = useApolloIdentityReady();
  const router = useRouter();
  const back = useGoBack("/cards");
  const { confirmDeleteCard } = useCardActions();
  const query = useQuery(Card, { variables: { cardId }, skip: !ready || !cardId });
  const card = (query.data?.node ?? null) as CardNode | null;
  const details = cardDetails(card);
  return (
    <ScreenContainer size={720} paddingHorizontal="$4" gap="$4" testID="CardDetailScreen">
      <PageHead title={__("Card")} />
      <ScreenHeader
        left={{ type: "back", onPress: () => void back() }}
        title={__("Card")}
        right={
          card
            ? {
                type: "more",
                testID: "CardDetailScreen.Menu",
                contextMenu: [
                  { key: "update", title: __("Update Card"), onPress: () => void router.push({ pathname: "/card/[cardId]/update", params: { cardId: card.id } }), testID: "CardDetailScreen.Update" },
                  { key: "delete", title: __("Delete Card"), destructive: true, onPress: () => confirmDeleteCard(card, () => void back()), testID: "CardDetailScreen.Delete" },
                ],
              }
            : undefined
        }
      />
      <LoadingBar loading={query.loading} />
      {card ? (
        <YStack gap="$4">
          <Theme name="accent">
            <YStack backgroundColor="$background" borderRadius="$6" padding="$5" gap="$5" maxWidth={420} aspectRatio={1.586} justifyContent="space-between" testID="CardDetailScreen.Card">
              <CardBrandIcon brand={details.brand} size={1.4} />
              <H1 size="$8" color="$color" letterSpacing={2}>
                {maskedCardNumber(details.last4)}
              </H1>
              <XStack justifyContent="space-between">
                <SizableText color="$color">{details.name}</SizableText>
                <SizableText color="$color">{cardExpiry(details)}</SizableText>
              </XStack>
            </YStack>
          </Theme>
          {details.addressCity ? <CardFact label={__("Address")} value={details.addressCity} /> : null}
          {details.addressZip ? <CardFact label={__("Zip Code")} value={details.addressZip} /> : null}
        </YStack>
      ) : null}
    </ScreenContainer>
  );
}

function CardFact({ label, value }: { label: string; value: string }) {
  return (
    <YStack gap="$1">
      <SizableText size="$2" color="$color10">
        {label}
      </SizableText>
      <Paragraph>{value}</Paragraph>
    </YStack>
  );
}

function CreateCardContent() {
  const back = useGoBack("/cards");
  const [createCard] = useMutation(CreateCard, cardMutationOptions);
  const save = async (result: CardFormResult) => {
    await createCard({ variables: { input: [{ cardToken: result as CardToken }] } });
    await back();
  };
  return (
    <ScreenContainer size={560} paddingHorizontal="$4" testID="CreateCardScreen">
      <PageHead title={__("Add Card")} />
      <CardForm onSubmit={save} onExit={() => void back()} />
    </ScreenContainer>
  );
}

export const CreateCardScreen = withAuth(CreateCardContent);

export function UpdateCardScreen() {
  const cardId = useRouteCardId();
  const ready = useApolloIdentityReady();
  const back = useGoBack("/cards");
  const query = useQuery(Card, { variables: { cardId }, skip: !ready || !cardId });
  const [updateCard] = useMutation(UpdateCard, cardMutationOptions);
  const card = (query.data?.node ?? null) as CardNode | null;
  const save = async (result: CardFormResult) => {
    const { name, expMonth, expYear } = result as CardFormValues;
    await updateCard({ variables: { input: [{ id: cardId, name, expMonth, expYear }] } });
    await back();
  };
  const loading = !ready || query.loading;
  return (
    <ScreenContainer size={560} paddingHorizontal="$4" testID="UpdateCardScreen">
      <PageHead title={__("Edit Card")} />
      <LoadingBar loading={loading} />
      {loading ? null : query.error ? (
        <Paragraph color="$red10" testID="UpdateCardScreen.Error">
          {__("The payment method could not be loaded.")}
        </Paragraph>
      ) : !card ? (
        <Paragraph testID="UpdateCardScreen.Missing">{__("Payment method not found.")}</Paragraph>
      ) : (
        <CardForm card={card} onSubmit={save} onExit={() => void back()} />
      )}
    </ScreenContainer>
  );
}
