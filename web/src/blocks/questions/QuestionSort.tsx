"use client";

import { closestCenter, DndContext, PointerSensor, KeyboardSensor, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { arrayMove, rectSortingStrategy, SortableContext, sortableKeyboardCoordinates, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { useEffect, useMemo, useState } from "react";
import { XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useSpeaker } from "@/blocks/media/Speech";
import { MdxText } from "@/documents/runtime/MdxText";
import { useScrollControl } from "@/documents/runtime/contexts";
import { QuestionFrame, type QuestionBodyProps, type QuestionProps } from "./QuestionFrame";
import { checkSentence, placeWord, sentenceSlots, sentenceWords, shuffled, tokensOf, type SentenceSlot, type SentenceToken } from "./sentenceTokens";

export interface QuestionSortProps extends QuestionProps {
  items?: unknown;
  answer?: unknown;
}

const MOVE_MS = 250;

interface WordProps {
  text: string;
  testID: string;
  disabled: boolean;
  onPress?: () => void;
  /** When the press on the word ends, after a tap or a drag. */
  onRelease?: () => void;
}

function Word({ text, testID, disabled, onPress, onRelease }: WordProps) {
  return (
    <Button size="$3" testID={testID} disabled={disabled} onPress={onPress} onPressOut={onRelease} borderWidth={1} borderColor="$borderColor" backgroundColor="$color2">
      <MdxText simpleText>{text}</MdxText>
    </Button>
  );
}

function SortableWord({ id, text, disabled, onPress, onRelease }: { id: string; text: string; disabled: boolean; onPress: () => void; onRelease: () => void }) {
  const { attributes, listeners, setNodeRef, transform, transition } = useSortable({ id, disabled, transition: { duration: MOVE_MS, easing: "ease" } });
  return (
    <div ref={setNodeRef} style={{ transform: CSS.Transform.toString(transform), transition }} {...attributes} {...listeners}>
      <Word text={text} testID={`Question.Sort.Sentence.${id}`} disabled={disabled} onPress={onPress} onRelease={onRelease} />
    </div>
  );
}

function Slots({ slots, words, disabled }: { slots: SentenceSlot[]; words: SentenceToken[]; disabled: boolean }) {
  let next = 0;
  return (
    <XStack flexWrap="wrap" gap="$2" testID="Question.Sort.Slots">
      {slots.map((slot, index) => {
        if (slot.fixed) return <MdxText key={index} simpleText>{slot.text}</MdxText>;
        const word = words[next++];
        return word ? (
          <Word key={index} text={word.text} testID={`Question.Sort.Slot.${index}`} disabled={disabled} />
        ) : (
          <YStack key={index} width={56} height={32} borderBottomWidth={2} borderColor="$color8" testID={`Question.Sort.Slot.${index}`} />
        );
      })}
    </XStack>
  );
}

function SortBody({ items, expected, body }: { items: unknown; expected: unknown; body: QuestionBodyProps }) {
  // Keyed by their text: a document compiled again hands over equal lists that are new objects.
  const itemsKey = JSON.stringify(items ?? null);
  const expectedKey = JSON.stringify(expected ?? null);
  const source = useMemo(() => tokensOf(JSON.parse(itemsKey)), [itemsKey]);
  const answerTokens = useMemo(() => tokensOf(JSON.parse(expectedKey)), [expectedKey]);
  const slots = useMemo(() => sentenceSlots(source, answerTokens), [source, answerTokens]);
  const blanks = slots ? slots.filter((slot) => !slot.fixed).length : null;
  // The source words in a drawn order, drawn after mounting so that the first render matches the page as built.
  const [order, setOrder] = useState(() => source.map((_, index) => index));
  useEffect(() => setOrder(shuffled(source.map((_, index) => index))), [source]);
  const [placed, setPlaced] = useState<number[]>([]);
  const scroll = useScrollControl();
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }), useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }));
  const { answer, setAnswer, setStatus } = body;
  const { speak } = useSpeaker();
  // A word written with a language tag is spoken in that language when the reader lets go of it.
  const release = (token: SentenceToken) => () => {
    if (token.language && !body.disabled) speak(token.word, token.language);
  };

  // "Try again" clears the answer: the sentence starts over.
  useEffect(() => {
    if (answer === null) setPlaced([]);
  }, [answer]);

  const update = (next: number[]) => {
    setPlaced(next);
    const words = sentenceWords(next.map((index) => source[index].text), slots);
    setAnswer(next.length > 0 ? words : null);
    setStatus(checkSentence(words, expected));
  };
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    scroll.setScrollEnabled(true);
    if (!over || active.id === over.id) return;
    const from = placed.indexOf(Number(active.id));
    const to = placed.indexOf(Number(over.id));
    if (from >= 0 && to >= 0) update(arrayMove(placed, from, to));
  };

  if (body.stored) {
    const words = Array.isArray(answer) ? answer.map(String) : [];
    return (
      <XStack flexWrap="wrap" gap="$2" testID="Question.Sort.Sentence">
        {words.map((word, index) => (
          <Word key={index} text={word} testID={`Question.Sort.Stored.${index}`} disabled />
        ))}
      </XStack>
    );
  }

  const placedWords = placed.map((index) => source[index]);
  return (
    <YStack gap="$3">
      <DndContext sensors={sensors} collisionDetection={closestCenter} onDragStart={() => scroll.setScrollEnabled(false)} onDragCancel={() => scroll.setScrollEnabled(true)} onDragEnd={onDragEnd}>
        <SortableContext items={placed.map(String)} strategy={rectSortingStrategy}>
          <XStack flexWrap="wrap" gap="$2" minHeight={44} paddingBottom="$2" borderBottomWidth={1} borderColor="$color8" testID="Question.Sort.Sentence">
            {placed.map((index) => (
              <SortableWord key={index} id={String(index)} text={source[index].text} disabled={body.disabled} onPress={() => update(placed.filter((item) => item !== index))} onRelease={release(source[index])} />
            ))}
          </XStack>
        </SortableContext>
      </DndContext>
      {slots ? <Slots slots={slots} words={placedWords} disabled={body.disabled} /> : null}
      <XStack flexWrap="wrap" gap="$2" testID="Question.Sort.Source">
        {order
          .filter((index) => !placed.includes(index))
          .map((index) => (
            <Word key={index} text={source[index].text} testID={`Question.Sort.Source.${index}`} disabled={body.disabled} onPress={() => update(placeWord(placed, index, blanks))} onRelease={release(source[index])} />
          ))}
      </XStack>
    </YStack>
  );
}

export function QuestionSort(props: QuestionSortProps) {
  return (
    <QuestionFrame componentName="Question.Sort" format="SENTENCE" props={props} body={(body) => <SortBody items={props.items} expected={props.answer} body={body} />} />
  );
}
