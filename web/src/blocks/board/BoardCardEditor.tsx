"use client";

import { useState } from "react";
import { SizableText, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { CARD_DESCRIPTION_MAX, CARD_TITLE_MAX, validateCardFields, type BoardColumn } from "./boardModel";

export interface CardDraft {
  id: string | null;
  title: string;
  description: string;
  columnId: string;
}

export type CardFields = { title: string; description: string; columnId: string };

interface BoardCardEditorProps {
  draft: CardDraft | null;
  columns: BoardColumn[];
  saving: boolean;
  onClose(): void;
  /** Saves the checked fields; resolves to the failure's text or null. */
  onSave(fields: CardFields): Promise<string | null>;
}

/** The dialog that writes a new card or changes one. */
export function BoardCardEditor({ draft, columns, saving, onClose, onSave }: BoardCardEditorProps) {
  const [fields, setFields] = useState<CardFields>({ title: "", description: "", columnId: "" });
  const [error, setError] = useState<string | null>(null);
  // A new draft fills the fields before the dialog draws them: the title takes the focus as the dialog opens, and a
  // focused field keeps the text it has.
  const [filledFrom, setFilledFrom] = useState<CardDraft | null>(null);
  if (draft !== filledFrom) {
    setFilledFrom(draft);
    if (draft) {
      setFields({ title: draft.title, description: draft.description, columnId: draft.columnId });
      setError(null);
    }
  }

  const save = async () => {
    const checked = validateCardFields(fields, columns);
    if (typeof checked === "string") return setError(checked);
    setError(await onSave(checked));
  };

  return (
    <ModalDialog
      open={draft !== null}
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
      title={__("Board card")}
      contentProps={{ width: "90%", maxWidth: 560, padding: "$4", gap: "$3", testID: "Board.Editor" }}
    >
      <TextField label={__("Card title")} autoFocus value={fields.title} maxCharacters={CARD_TITLE_MAX} testID="Board.Editor.Title" onChangeText={(title) => setFields((old) => ({ ...old, title }))} />
      <TextField
        label={__("Description")}
        multiline
        minHeight={96}
        value={fields.description}
        maxCharacters={CARD_DESCRIPTION_MAX}
        testID="Board.Editor.Description"
        onChangeText={(description) => setFields((old) => ({ ...old, description }))}
      />
      <YStack gap="$1">
        <SizableText size="$3" fontWeight="600">
          {__("Column")}
        </SizableText>
        <Dropdown
          testID="Board.Editor.Column"
          value={fields.columnId}
          options={columns.map((column) => ({ value: column.id, label: column.title }))}
          native
          nativeSelectProps={{ "aria-label": __("Column") }}
          onChangeValue={(columnId: string) => setFields((old) => ({ ...old, columnId }))}
        />
      </YStack>
      {error ? (
        <SizableText size="$3" color="$red10" testID="Board.Editor.Error">
          {error}
        </SizableText>
      ) : null}
      <Button theme="blue" disabled={saving} testID="Board.Editor.Save" onPress={() => void save()}>
        {saving ? __("Saving…") : __("Save card")}
      </Button>
    </ModalDialog>
  );
}
