"use client";

import { DndContext, KeyboardSensor, PointerSensor, useDraggable, useDroppable, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { CSS } from "@dnd-kit/utilities";
import { useAtomValue } from "jotai";
import { ArrowDown, ArrowUp, GripVertical, Pencil, Plus, Trash2 } from "lucide-react";
import { useState, type ReactNode } from "react";
import { ScrollView } from "react-native";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { accessTokenAtom } from "@/data/session/clientSession";
import { useMdxDocument, useMdxPreview } from "@/documents/runtime/contexts";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n/localisation";
import { Dropdown } from "@/ui/forms/Dropdown";
import { BoardCardEditor, type CardDraft, type CardFields } from "./BoardCardEditor";
import { useItemChanges } from "./boardChanges";
import { boardCardsOf, boardEditable, dropMove, placeCards, stepMove, validateBoard, type BoardCard, type BoardColumn, type BoardMove } from "./boardModel";
import { boardAnnouncements, boardKeyboardCoordinates, CARD_PREFIX, COLUMN_PREFIX } from "./boardKeyboard";
import { useComponentItems } from "./componentItems";

export interface BoardProps {
  id?: string;
  label?: string;
  columns?: unknown;
  items?: unknown;
  contributions?: unknown;
}


interface CardControls {
  editable: boolean;
  busy: boolean;
  columns: BoardColumn[];
  onMove(cardId: string, move: BoardMove | null): void;
  onEdit(card: BoardCard): void;
  onDelete(card: BoardCard): void;
}

function CardView({ card, cards, controls }: { card: BoardCard; cards: BoardCard[]; controls: CardControls }) {
  const { editable, busy } = controls;
  const drag = useDraggable({ id: CARD_PREFIX + card.id, disabled: !editable || busy });
  const drop = useDroppable({ id: CARD_PREFIX + card.id, disabled: !editable });
  const up = stepMove(cards, card.id, "up");
  const down = stepMove(cards, card.id, "down");
  return (
    <YStack
      ref={(node: unknown) => {
        drag.setNodeRef(node as HTMLElement | null);
        drop.setNodeRef(node as HTMLElement | null);
      }}
      testID={`Board.Card.${card.id}`}
      padding="$3"
      gap="$2"
      borderRadius="$3"
      borderWidth={1}
      borderColor={drop.isOver ? "$blue8" : "$borderColor"}
      backgroundColor="$background"
      opacity={drag.isDragging ? 0.6 : 1}
      zIndex={drag.isDragging ? 10 : 0}
      style={{ transform: CSS.Translate.toString(drag.transform) }}
    >
      <XStack gap="$2" alignItems="flex-start">
        <YStack
          {...drag.listeners}
          {...drag.attributes}
          role="button"
          aria-label={__("Drag card")}
          testID={`Board.Drag.${card.id}`}
          cursor={editable ? "grab" : "default"}
          paddingTop="$0.5"
        >
          <GripVertical size={16} />
        </YStack>
        <SizableText flex={1} size="$4" fontWeight="600">
          {card.title}
        </SizableText>
      </XStack>
      {card.description ? (
        <SizableText size="$3" color="$color11" whiteSpace="pre-wrap">
          {card.description}
        </SizableText>
      ) : null}
      {editable ? (
        <YStack gap="$2">
          <Dropdown
            testID={`Board.MoveTo.${card.id}`}
            value={card.columnId}
            options={controls.columns.map((column) => ({ value: column.id, label: column.title }))}
            native
            nativeSelectProps={{ "aria-label": __("Move to column"), disabled: busy }}
            onChangeValue={(columnId: string) => controls.onMove(card.id, columnId === card.columnId ? null : { kind: "boardItem", columnId, beforeId: null })}
          />
          <XStack gap="$1.5" flexWrap="wrap">
            <Button size="$2" icon={<Pencil size={14} />} disabled={busy} testID={`Board.Edit.${card.id}`} onPress={() => controls.onEdit(card)}>
              {__("Edit")}
            </Button>
            <Button size="$2" icon={<ArrowUp size={14} />} aria-label={__("Move card up")} disabled={busy || !up} opacity={up ? 1 : 0.4} testID={`Board.Up.${card.id}`} onPress={() => controls.onMove(card.id, up)} />
            <Button size="$2" icon={<ArrowDown size={14} />} aria-label={__("Move card down")} disabled={busy || !down} opacity={down ? 1 : 0.4} testID={`Board.Down.${card.id}`} onPress={() => controls.onMove(card.id, down)} />
            <Button size="$2" theme="red" icon={<Trash2 size={14} />} aria-label={__("Delete card")} disabled={busy} testID={`Board.Delete.${card.id}`} onPress={() => controls.onDelete(card)} />
          </XStack>
        </YStack>
      ) : null}
    </YStack>
  );
}

function ColumnView({ column, cards, children, editable }: { column: BoardColumn; cards: BoardCard[]; children: ReactNode; editable: boolean }) {
  const drop = useDroppable({ id: COLUMN_PREFIX + column.id, disabled: !editable });
  const count = cards.filter((card) => card.columnId === column.id).length;
  return (
    <YStack ref={drop.setNodeRef as never} testID={`Board.Column.${column.id}`} width={280} minHeight={180} padding="$3" gap="$2" borderRadius="$4" backgroundColor={drop.isOver ? "$blue2" : "$color2"}>
      <SizableText size="$4" fontWeight="600">{`${column.title} · ${count}`}</SizableText>
      {count === 0 ? (
        <SizableText size="$3" color="$color10">
          {__("No cards yet")}
        </SizableText>
      ) : (
        children
      )}
    </YStack>
  );
}

/** Columns of cards that permitted readers add, edit, move and delete; every reader sees the same cards. */
export function Board(props: BoardProps) {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const session = useAtomValue(accessTokenAtom);
  const validated = validateBoard(props);
  const loader = useComponentItems(props.id);
  const changes = useItemChanges();
  const [draft, setDraft] = useState<CardDraft | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 6 } }),
    useSensor(KeyboardSensor, { coordinateGetter: boardKeyboardCoordinates }),
  );

  const label = props.label || __("Board");
  if (!validated.board) {
    return (
      <SizableText marginVertical="$3" color="$red10" testID="Board.Invalid">
        {validated.error}
      </SizableText>
    );
  }
  const { columns, contributions } = validated.board;
  const live = !preview && !!doc;
  const cards = placeCards(live ? boardCardsOf(loader.items) : validated.board.items, columns);
  const editable = boardEditable({
    preview,
    hasDocument: !!doc,
    signedIn: !!session,
    hasBlockId: !!props.id,
    loaded: loader.active && !loader.loading && !loader.error,
    isOwner: loader.isOwner,
    canManage: loader.canManage,
    contributions,
  });

  const moveCard = async (cardId: string, move: BoardMove | null) => {
    if (!move || changes.busy) return;
    const error = await changes.update(cardId, move);
    if (error === null) return setFailure(null);
    setFailure(error);
    loader.refresh();
  };
  const saveCard = async (fields: CardFields): Promise<string | null> => {
    if (!draft || !doc?.id || !props.id) return null;
    const original = cards.find((card) => card.id === draft.id);
    let error: string | null;
    if (!original) error = await changes.create(doc.id, props.id, { kind: "boardItem", ...fields });
    else {
      const changed = Object.fromEntries(Object.entries(fields).filter(([key, value]) => original[key as keyof CardFields] !== value));
      error = Object.keys(changed).length === 0 ? null : await changes.update(original.id, { kind: "boardItem", ...changed });
    }
    if (error === null) setDraft(null);
    return error;
  };
  const deleteCard = (card: BoardCard) =>
    Alert.alert(__("Delete card?"), card.title, [
      { text: __("Cancel"), style: "cancel" },
      {
        text: __("Delete card"),
        style: "destructive",
        onPress: () => void changes.remove(card.id).then((error) => setFailure(error)),
      },
    ]);
  const dragEnd = ({ active, over }: DragEndEvent) => {
    if (!over) return;
    const cardId = String(active.id).slice(CARD_PREFIX.length);
    const target = String(over.id);
    const dropped = target.startsWith(CARD_PREFIX) ? { cardId: target.slice(CARD_PREFIX.length) } : { columnId: target.slice(COLUMN_PREFIX.length) };
    void moveCard(cardId, dropMove(cards, cardId, dropped));
  };
  const controls: CardControls = {
    editable,
    busy: changes.busy,
    columns,
    onMove: (cardId, move) => void moveCard(cardId, move),
    onEdit: (card) => setDraft({ id: card.id, title: card.title, description: card.description, columnId: card.columnId }),
    onDelete: deleteCard,
  };

  return (
    <YStack gap="$3" marginVertical="$3" testID={`Board.${props.id ?? "unnamed"}`}>
      <XStack alignItems="center" justifyContent="space-between" gap="$3">
        <SizableText size="$6" fontWeight="600">
          {label}
        </SizableText>
        {editable ? (
          <Button size="$3" icon={<Plus size={16} />} disabled={changes.busy} testID="Board.Add" onPress={() => setDraft({ id: null, title: "", description: "", columnId: columns[0]!.id })}>
            {__("Add card")}
          </Button>
        ) : null}
      </XStack>
      {live && loader.loading ? <SizableText color="$color10">{__("Loading board…")}</SizableText> : null}
      {live && (loader.error || failure) ? (
        <XStack gap="$3" alignItems="center" testID="Board.Error">
          <SizableText flex={1} color="$red10">
            {loader.error ?? failure}
          </SizableText>
          {loader.error ? (
            <Button size="$2" onPress={loader.refresh}>
              {__("Retry")}
            </Button>
          ) : null}
        </XStack>
      ) : null}
      <DndContext sensors={sensors} onDragEnd={dragEnd} accessibility={boardAnnouncements(cards, columns)}>
        {/* The web view draws the overlay scroll bar above everything, the card dialog included: the columns have none
            while it is open, and keep where they were scrolled to. */}
        <ScrollView horizontal testID="Board.Columns" scrollEnabled={draft === null}>
          <XStack gap="$3" paddingBottom="$2">
            {columns.map((column) => (
              <ColumnView key={column.id} column={column} cards={cards} editable={editable}>
                {cards
                  .filter((card) => card.columnId === column.id)
                  .map((card) => (
                    <CardView key={card.id} card={card} cards={cards} controls={controls} />
                  ))}
              </ColumnView>
            ))}
          </XStack>
        </ScrollView>
      </DndContext>
      <BoardCardEditor draft={draft} columns={columns} saving={changes.busy} onClose={() => setDraft(null)} onSave={saveCard} />
    </YStack>
  );
}
