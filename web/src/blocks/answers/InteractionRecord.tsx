"use client";

import { CalendarCheck, Check, X } from "lucide-react";
import { ScrollView } from "react-native";
import { SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { getSubmitInteractionValues, pollIndexOf, questionStatusOf } from "./interactionContent";
import { formatRecordValue, startCase } from "./recordValues";

// A stored record as lists show it, here below the blocks and on the responses screen: it takes the record and
// reads nothing else.

/** A submit record's values, one line each: the field name in words beside the value. */
export function SubmitInteractionDetail({ content }: { content: unknown }) {
  const values = getSubmitInteractionValues(content) ?? {};
  return (
    <YStack gap="$1" testID="SubmitInteractionDetail">
      {Object.entries(values).map(([name, value]) => (
        <XStack key={name} gap="$3" testID={`SubmitInteractionDetail.${name}`}>
          <SizableText size="$3" fontWeight="600" minWidth={120}>
            {startCase(name)}
          </SizableText>
          <SizableText size="$3" flex={1} flexShrink={1}>
            {formatRecordValue(value)}
          </SizableText>
        </XStack>
      ))}
    </YStack>
  );
}

function Verdict({ correct }: { correct: boolean }) {
  const color = correct ? "$green10" : "$red10";
  return (
    <XStack gap="$1.5" alignItems="center">
      {correct ? <Check size={16} color="var(--green10)" /> : <X size={16} color="var(--red10)" />}
      <SizableText size="$3" fontWeight="600" color={color}>
        {correct ? __("Correct") : __("Wrong")}
      </SizableText>
    </XStack>
  );
}

function Confirmed({ text, booking }: { text: string; booking: boolean }) {
  return (
    <XStack gap="$1.5" alignItems="center">
      {booking ? <CalendarCheck size={16} color="var(--green10)" /> : <Check size={16} color="var(--green10)" />}
      <SizableText size="$3" fontWeight="600" color="$green10">
        {text}
      </SizableText>
    </XStack>
  );
}

function contentText(content: unknown): string {
  if (typeof content === "string") return content;
  return JSON.stringify(content ?? null);
}

/** The answer block a record comes from, when the list knows it; questions and polls are also told by their content. */
export type RecordSource = "question" | "poll" | "payment" | "booking";

/** The title of a record in lists: chips of a submit record's values, a verdict, a vote, or the content. */
export function InteractionRecordTitle({ content, source }: { content: unknown; source?: RecordSource }) {
  const values = getSubmitInteractionValues(content);
  if (values) {
    return (
      <ScrollView horizontal showsHorizontalScrollIndicator={false}>
        <XStack gap="$2" testID="InteractionRecordTitle.Chips">
          {Object.entries(values).map(([name, value]) => (
            <SizableText key={name} size="$2" maxWidth={260} numberOfLines={1} paddingHorizontal="$2" paddingVertical="$1" borderRadius="$10" backgroundColor="$color3">
              {`${startCase(name)}: ${formatRecordValue(value)}`}
            </SizableText>
          ))}
        </XStack>
      </ScrollView>
    );
  }
  if (source === "payment") return <Confirmed text={__("Payment received")} booking={false} />;
  if (source === "booking") return <Confirmed text={__("Booking confirmed")} booking />;
  const status = source === undefined || source === "question" ? questionStatusOf(content) : undefined;
  // An answer without a verdict (an unfinished matching) is neither right nor wrong.
  if (status !== undefined) return status === null ? null : <Verdict correct={status === "CORRECT"} />;
  const vote = source === undefined || source === "poll" ? pollIndexOf(content) : null;
  if (vote !== null) return <SizableText size="$3">{__("Voted for option %s", vote + 1)}</SizableText>;
  return <SizableText size="$3">{contentText(content)}</SizableText>;
}
