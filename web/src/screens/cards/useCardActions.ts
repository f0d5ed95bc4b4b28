"use client";

import { useMutation } from "@apollo/client";
import { Pencil, Trash2 } from "lucide-react";
import { createElement, useCallback } from "react";
import { cardMutationOptions } from "@/data/entities/paymentHandlers";
import { DeleteCard } from "@/data/operations";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useRouter } from "@/routing/useRouter";
import type { CardNode } from "@/blocks/payment/cards/cardRecord";

export interface CardActionButton {
  key: "update" | "delete";
  title: string;
  icon: ReturnType<typeof createElement>;
  destructive?: boolean;
  onPress: () => void;
}

/** Deleting a card after the alert asks, and the row actions of a card. */
export function useCardActions() {
  const router = useRouter();
  const [deleteCard] = useMutation(DeleteCard, cardMutationOptions);

  const confirmDeleteCard = useCallback(
    (card: CardNode, then?: () => void) => {
      Alert.alert(__("Delete Card"), __("This action cannot be reversed."), [
        { text: __("Cancel"), style: "cancel" },
        {
          text: __("Delete card"),
          style: "destructive",
          onPress: () =>
            void deleteCard({ variables: { input: [{ id: card.id }] } }).then(() => {
              Toast.show(__("Card deleted"), { type: "success" });
              then?.();
            }),
        },
      ]);
    },
    [deleteCard],
  );

  const getCardActionButtons = useCallback(
    (card: CardNode): CardActionButton[] => [
      { key: "update", title: __("Update Card"), icon: createElement(Pencil, { size: 16 }), onPress: () => void router.push({ pathname: "/card/[cardId]/update", params: { cardId: card.id } }) },
      { key: "delete", title: __("Delete Card"), icon: createElement(Trash2, { size: 16 }), destructive: true, onPress: () => confirmDeleteCard(card) },
    ],
    [router, confirmDeleteCard],
  );

  return { confirmDeleteCard, getCardActionButtons };
}
