"use client";

import { useApolloClient } from "@apollo/client";
import { CheckCircle2 } from "lucide-react";
import { useAtomValue } from "jotai";
import { useEffect, useRef, useState } from "react";
import { ulid } from "ulid";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useAnswerInteractions, type AnswerInteractions } from "@/blocks/answers/answerInteractions";
import { OPTIMISTIC_SUFFIX } from "@/blocks/answers/interactionContent";
import { accessTokenAtom } from "@/data/session/clientSession";
import { Charge, CreateCharge } from "@/data/operations";
import { useSubmitFieldRegistration } from "@/documents/form/fieldRegistration";
import { useMdxDocument } from "@/documents/runtime/contexts";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useMounted } from "@/ui/useMounted";
import { Checkout, type PurchaseResult } from "./Checkout";
import { forgetPaidCharge, keepPaidCharge, paidChargeKey, readPaidCharge, type PaidCharge } from "./paidCharges";
import { formatPaymentAmount, keptChargeStands, paymentAmount, settleCharge, storeWithRetry, type ChargeRecord } from "./paymentFlow";
import { usePaymentProviderLoader } from "./provider/paymentProvider";
import { errorText } from "@/feedback/errorText";

export interface PaymentProps {
  id?: string;
  label?: string;
  price?: string;
  currency?: string;
  purchaseType?: string;
  required?: boolean;
  disabled?: boolean;
}

/**
 * Stores the payment of a succeeded charge, kept on this device until the service has stored it; a charge kept
 * from an earlier view (a reload while storing) counts as paid and is stored again.
 */
function usePaymentStore(answers: AnswerInteractions, onPaid: () => void) {
  const client = useApolloClient();
  const session = useAtomValue(accessTokenAtom);
  const doc = useMdxDocument();
  const key = answers.preview ? null : paidChargeKey(session?.sub, doc?.id, answers.componentId);
  const storedByService = answers.interactions.some((interaction) => !interaction.id.endsWith(OPTIMISTIC_SUFFIX));
  const storing = useRef(false);
  const paidRef = useRef(onPaid);
  paidRef.current = onPaid;

  const store = async (storeKey: string | null, charge: PaidCharge) => {
    storing.current = true;
    const stored = await storeWithRetry(() => answers.submit({ cardId: charge.cardId }));
    storing.current = false;
    if (stored && storeKey) forgetPaidCharge(storeKey);
  };

  useEffect(() => {
    const kept = key ? readPaidCharge(key) : null;
    if (!key || !kept) return;
    if (storedByService) {
      forgetPaidCharge(key);
      return;
    }
    if (storing.current) return;
    // The kept copy may be out of date (refunded, deleted since): the service's current charge decides.
    let cancelled = false;
    void client
      .query<{ node: ChargeRecord | null }>({ query: Charge, variables: { chargeId: kept.chargeId }, fetchPolicy: "network-only" })
      .then(
        ({ data }) => keptChargeStands(data?.node, true),
        () => keptChargeStands(null, false),
      )
      .then((stands) => {
        if (cancelled || storing.current) return;
        if (!stands) {
          forgetPaidCharge(key);
          return;
        }
        paidRef.current();
        void store(key, kept);
      });
    return () => {
      cancelled = true;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- asked again only for another block or reader, or once the service has stored the payment.
  }, [key, storedByService, client]);

  return (charge: PaidCharge) => {
    if (key) keepPaidCharge(key, charge);
    return store(key, charge);
  };
}

/** Sells access or goods for a price tier, charging one of the reader's cards. */
export function Payment({ id, label, price, currency = "USD", required = false, disabled = false }: PaymentProps) {
  const mounted = useMounted();
  const doc = useMdxDocument();
  const client = useApolloClient();
  const loadProvider = usePaymentProviderLoader();
  const answers = useAnswerInteractions("Payment", { id, label });
  const stored = answers.interactions.length > 0;
  const field = useSubmitFieldRegistration({ name: answers.componentId, id, label, required, initialValue: stored ? true : null });
  const [paidHere, setPaidHere] = useState(false);
  const markPaid = () => {
    setPaidHere(true);
    field.updateValue(true);
  };
  const storePayment = usePaymentStore(answers, markPaid);
  const paid = stored || paidHere || field.value === true;
  const inert = answers.preview || !mounted;
  const amount = paymentAmount(price, currency);

  const purchase = async (result: PurchaseResult) => {
    if (disabled || !doc?.id || !answers.componentId) return;
    try {
      const answer = await client.mutate({
        mutation: CreateCharge,
        variables: { input: [{ id: ulid(), docId: doc.id, componentId: answers.componentId, action: "CHARGE", service: "STRIPE", cardId: result.cardId, ...(result.servicePaymentId ? { servicePaymentId: result.servicePaymentId } : {}) }] },
      });
      const charge = (answer.data?.createCharge?.[0] ?? null) as ChargeRecord | null;
      const outcome = await settleCharge(charge, loadProvider);
      if (!outcome.paid) {
        Toast.show(outcome.message, { type: "error" });
        return;
      }
      // Paid at the provider: the block stays paid even while storing the answer keeps failing.
      markPaid();
      await storePayment({ chargeId: outcome.chargeId, cardId: result.cardId });
    } catch (error) {
      Toast.show(errorText(error, __("The payment could not be verified.")), { type: "error" });
    }
  };

  const amountText = amount === null ? null : formatPaymentAmount(amount, currency);
  const fieldError = field.error ? (
    <SizableText size="$2" color="$red10" testID="Payment.Error">
      {field.error}
    </SizableText>
  ) : null;

  return (
    <YStack gap="$3" marginVertical="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" testID={`Payment.${answers.componentId ?? "unnamed"}`}>
      {inert ? (
        <>
          {label ? (
            <SizableText fontWeight="700" testID="Payment.Label">
              {label}
            </SizableText>
          ) : null}
          {amountText ? <SizableText testID="Payment.Amount">{amountText}</SizableText> : null}
          <Button disabled opacity={0.6} alignSelf="flex-start">
            {__("Buy")}
          </Button>
        </>
      ) : paid ? (
        <XStack gap="$3" alignItems="center" testID="Payment.Paid">
          <CheckCircle2 size={22} color="var(--green10)" />
          <YStack flex={1}>
            {label ? <SizableText fontWeight="700">{label}</SizableText> : null}
            <SizableText color="$green10" fontWeight="600">
              {__("Paid")}
            </SizableText>
          </YStack>
          {amountText ? <SizableText color="$color10">{amountText}</SizableText> : null}
        </XStack>
      ) : (
        <Checkout label={label} price={price} currency={currency} service="STRIPE" disabled={disabled} onPurchase={purchase} />
      )}
      {fieldError}
    </YStack>
  );
}
