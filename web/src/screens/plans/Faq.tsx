"use client";

import { ChevronDown } from "lucide-react";
import { useState } from "react";
import { H2, Paragraph, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";

/** The questions, any number open at once; the first starts open. */
export function Faq({ entries }: { entries: { question: string; answer: string }[] }) {
  const [open, setOpen] = useState<ReadonlySet<number>>(() => new Set([0]));
  const toggle = (index: number) =>
    setOpen((previous) => {
      const next = new Set(previous);
      if (!next.delete(index)) next.add(index);
      return next;
    });
  return (
    <YStack testID="SubscribeScreen.Faq" gap="$3">
      <H2 size="$8">{__("FAQ")}</H2>
      <YStack borderWidth={1} borderColor="$borderColor" borderRadius="$4" overflow="hidden">
        {entries.map((entry, index) => {
          const expanded = open.has(index);
          return (
            <YStack key={entry.question} borderTopWidth={index === 0 ? 0 : 1} borderColor="$borderColor">
              <Button
                testID={`SubscribeScreen.Faq.Question:${index}`}
                chromeless
                justifyContent="space-between"
                borderRadius={0}
                aria-expanded={expanded}
                iconAfter={<ChevronDown size={16} style={{ transform: `rotate(${expanded ? 180 : 0}deg)` }} />}
                onPress={() => toggle(index)}
              >
                {entry.question}
              </Button>
              {expanded ? (
                <Paragraph testID={`SubscribeScreen.Faq.Answer:${index}`} paddingHorizontal="$4" paddingBottom="$3" color="$color11">
                  {entry.answer}
                </Paragraph>
              ) : null}
            </YStack>
          );
        })}
      </YStack>
    </YStack>
  );
}
