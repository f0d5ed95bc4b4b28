"use client";

import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { H2, SizableText, Spinner, XStack, YStack, useTheme } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useBeforeRemove } from "@/feedback/useBeforeRemove";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { fieldBorderColor, TextField } from "@/ui/forms/TextField";
import { usePaymentProvider } from "../provider/paymentProvider";
import type { CardFieldKind, CardFieldStyle, ProviderCardField, ProviderElements } from "../provider/types";
import { cardDetails, maskedCardNumber, type CardNode } from "./cardRecord";
import { cardDetailsComplete, createCardToken, expiryPotentiallyValid, expiryValue, type CardFieldsState, type CardToken } from "./cardToken";
import { cardFieldStyle } from "./fieldStyle";
import { errorText } from "@/feedback/errorText";

export interface CardFormValues {
  name: string;
  expMonth: number | null;
  expYear: number | null;
}

export type CardFormResult = CardFormValues | CardToken;

export interface CardFormProps {
  card?: CardNode | null;
  onSubmit: (result: CardFormResult) => Promise<void> | void;
  onExit: () => void;
  title?: ReactNode;
  doneTitle?: string;
  /** Draws the header bar with back and submit; without it the form ends in its own buttons. */
  navBar?: boolean;
  testID?: string;
}

function failureText(error: unknown): string {
  return errorText(error, __("Unable to save this payment method."));
}

interface ProviderFieldProps {
  kind: CardFieldKind;
  label: string;
  elements: ProviderElements;
  style: CardFieldStyle;
  onComplete: (kind: CardFieldKind, complete: boolean) => void;
  onField?: (field: ProviderCardField | null) => void;
}

/** One of the provider's embedded fields under its label, framed by its state. */
function ProviderField({ kind, label, elements, style, onComplete, onField }: ProviderFieldProps) {
  const host = useRef<HTMLDivElement | null>(null);
  const [focused, setFocused] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const latest = useRef({ onComplete, onField });
  latest.current = { onComplete, onField };
  const styleKey = JSON.stringify(style);

  useEffect(() => {
    if (!host.current) return;
    const field = elements.create(kind, { style: JSON.parse(styleKey) as CardFieldStyle });
    field.on("change", (change) => {
      setError(change.error?.message ?? null);
      latest.current.onComplete(kind, change.complete);
    });
    field.on("focus", () => setFocused(true));
    field.on("blur", () => setFocused(false));
    field.mount(host.current);
    latest.current.onField?.(field);
    return () => {
      latest.current.onField?.(null);
      field.destroy();
    };
  }, [elements, kind, styleKey]);

  return (
    <YStack gap="$1.5">
      <SizableText size="$3" fontWeight="500">
        {label}
      </SizableText>
      <YStack minHeight={48} justifyContent="center" paddingHorizontal="$3" borderWidth={1} borderRadius="$4" borderColor={fieldBorderColor(!!error, focused) as never} testID={`CardForm.Field.${kind}`}>
        <div ref={host} />
      </YStack>
      {error ? (
        <SizableText size="$2" color="$red10" testID={`CardForm.Error.${kind}`}>
          {error}
        </SizableText>
      ) : null}
    </YStack>
  );
}

function useFieldStyle(): CardFieldStyle {
  const theme = useTheme();
  const text = theme.color?.val as string | undefined;
  const placeholder = theme.placeholderColor?.val as string | undefined;
  const error = theme.red10?.val as string | undefined;
  return useMemo(() => cardFieldStyle({ text, placeholder, error }), [text, placeholder, error]);
}

/** The card form: edits a saved card's name and expiry, or turns new card details into a provider token. */
export function CardForm({ card, onSubmit, onExit, title, doneTitle, navBar = true, testID = "CardForm" }: CardFormProps) {
  const initial = useMemo(() => {
    const details = cardDetails(card);
    return { name: details.name, expMonth: details.expMonth, expYear: details.expYear };
  }, [card]);
  const [values, setValues] = useState<CardFormValues>(initial);
  const [expiryText, setExpiryText] = useState(() => (initial.expMonth && initial.expYear ? `${String(initial.expMonth).padStart(2, "0")}/${initial.expYear}` : ""));
  const [complete, setComplete] = useState<CardFieldsState>({ cardNumber: false, cardExpiry: false, cardCvc: false });
  const [submitting, setSubmitting] = useState(false);
  const numberField = useRef<ProviderCardField | null>(null);
  const providerState = usePaymentProvider();
  const provider = providerState.status === "ready" ? providerState.provider : null;
  const elements = useMemo(() => provider?.elements() ?? null, [provider]);
  const style = useFieldStyle();

  const changed = values.name !== initial.name || values.expMonth !== initial.expMonth || values.expYear !== initial.expYear;
  const isNew = !card;
  const ready = isNew ? cardDetailsComplete(complete, values.name) : changed;
  useBeforeRemove({ shouldPreventLeaving: changed && !submitting });

  const markComplete = (kind: CardFieldKind, done: boolean) => setComplete((state) => (state[kind] === done ? state : { ...state, [kind]: done }));

  const submit = async () => {
    if (submitting) return;
    setSubmitting(true);
    try {
      if (!isNew) {
        await onSubmit(values);
        return;
      }
      const result = await createCardToken(provider, numberField.current, complete, values.name);
      if (!result.ok) {
        Toast.show(result.message, { type: "error" });
        return;
      }
      await onSubmit(result.cardToken);
    } catch (error) {
      Toast.show(failureText(error), { type: "error" });
    } finally {
      setSubmitting(false);
    }
  };

  const heading = title ?? (isNew ? __("Add Card") : __("Edit Card"));
  const doneText = doneTitle ?? __("Save");
  const nameField = (
    <TextField
      label={__("Cardholder Name")}
      value={values.name}
      autoCorrect={false}
      autoCapitalize="characters"
      onChangeText={(name) => setValues((current) => ({ ...current, name }))}
      testID="CardForm.Name"
    />
  );

  return (
    <YStack gap="$4" testID={testID}>
      {navBar ? (
        <ScreenHeader
          isModal
          title={heading}
          left={{ type: "back", onPress: onExit, testID: "NavBar.Back" }}
          right={{ title: doneText, onPress: () => void submit(), loading: submitting, disabled: submitting || !ready, testID: "NavBar.Submit" }}
        />
      ) : (
        <H2 size="$6" fontWeight="700">
          {heading}
        </H2>
      )}
      {isNew ? (
        elements ? (
          <YStack gap="$3">
            <ProviderField kind="cardNumber" label={__("Card Number")} elements={elements} style={style} onComplete={markComplete} onField={(field) => (numberField.current = field)} />
            {nameField}
            {/* A stretching field in a column would collapse to nothing and slide under the next one. */}
            <XStack gap="$3">
              <YStack flex={1}>
                <ProviderField kind="cardExpiry" label={__("Expiration Date")} elements={elements} style={style} onComplete={markComplete} />
              </YStack>
              <YStack flex={1}>
                <ProviderField kind="cardCvc" label={__("CVC")} elements={elements} style={style} onComplete={markComplete} />
              </YStack>
            </XStack>
          </YStack>
        ) : (
          <XStack gap="$2" alignItems="center" testID="CardForm.Loading">
            <Spinner />
            <SizableText size="$3" color="$color10">
              {providerState.status === "unavailable" ? __("The secure card form could not be loaded.") : __("The secure card form is still loading.")}
            </SizableText>
          </XStack>
        )
      ) : (
        <YStack gap="$3">
          <TextField label={__("Card Number")} value={`•••• •••• ${maskedCardNumber(cardDetails(card).last4)}`} editable={false} testID="CardForm.Number" />
          {nameField}
          <TextField
            label={__("Expiration Date")}
            value={expiryText}
            mask="99/9999"
            placeholder={__("MM/YYYY")}
            inputMode="numeric"
            alert={!expiryPotentiallyValid(expiryText)}
            onChangeText={(text) => {
              setExpiryText(text);
              const expiry = expiryValue(text);
              if (expiry) setValues((current) => ({ ...current, ...expiry }));
            }}
            testID="CardForm.Expiry"
          />
        </YStack>
      )}
      {navBar ? null : (
        <XStack gap="$2" justifyContent="flex-end">
          <Button chromeless onPress={onExit} testID="CardForm.Cancel">
            {__("Cancel")}
          </Button>
          <Button theme="blue" disabled={submitting || !ready} opacity={submitting || !ready ? 0.6 : 1} icon={submitting ? <Spinner /> : undefined} onPress={() => void submit()} testID="NavBar.Submit">
            {doneText}
          </Button>
        </XStack>
      )}
    </YStack>
  );
}
