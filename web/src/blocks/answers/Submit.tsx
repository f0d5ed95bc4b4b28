"use client";

import { getApolloContext } from "@apollo/client";
import { MoreHorizontal } from "lucide-react";
import { useContext, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { trackWebEvent } from "@/data/analytics";
import { interactionMutationOptions } from "@/data/entities/interactionHandler";
import { CreateInteraction, DeleteInteraction } from "@/data/operations";
import { useDocumentFormStore } from "@/documents/form/DocumentFormState";
import { validateFieldScope } from "@/documents/form/validation";
import { useOptionalDocumentProgress } from "@/documents/progress/DocumentProgress";
import { useMdxDocument, useMdxPreview } from "@/documents/runtime/contexts";
import { randomKey } from "@/documents/runtime/randomKey";
import { useResolvedMdxReferenceId } from "@/documents/runtime/referenceHooks";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { useMountedNow } from "@/ui/useMountedNow";
import { simpleDate } from "@/i18n/simpleDate";
import { Menu } from "@/ui/overlays/Menu";
import {
  collectSubmitValues,
  componentRecords,
  isPlaceholderRecord,
  optimisticSubmitId,
  shouldLoadRecord,
  submitView,
  type SubmitContent,
  type SubmitRecord,
  type SubmitValues,
} from "./submitRecords";
import { getSubmitInteractionValues, SUBMIT_INTERACTION_KIND } from "./interactionContent";
import { SubmitInteractionDetail } from "./InteractionRecord";
import { errorText } from "@/feedback/errorText";

export interface SubmitProps {
  id?: string;
  label?: string;
  /** The button text; wins over the label. */
  submit?: string;
  /** Stores the records under this name instead of the resolved one. */
  componentId?: string;
  disabled?: boolean;
}

interface StoredInteraction {
  id: string;
  componentId?: string | null;
  userId?: string | null;
  created?: string | null;
  content?: unknown;
}



function RecordRow({
  record,
  now,
  onRepopulate,
  onDelete,
}: {
  record: SubmitRecord;
  now: Date | null;
  onRepopulate: () => void;
  onDelete: () => void;
}) {
  const when = now ? simpleDate(record.created ?? now, now) : "";
  const placeholder = isPlaceholderRecord(record);
  return (
    <XStack testID={`Submit.Row.${record.id}`} gap="$2" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4" alignItems="flex-start">
      <YStack flex={1} gap="$1">
        <SizableText size="$4" fontWeight="600">
          {__("Submitted %s", when)}
        </SizableText>
        <SubmitInteractionDetail content={record.content} />
      </YStack>
      {placeholder ? null : (
        <Menu
          mode="sheet"
          title={__("Interaction")}
          sheetProps={{ snapPoints: [70] }}
          trigger={<Button size="$3" circular chromeless aria-label={__("Interaction")} testID="Submit.Record.Actions" icon={<MoreHorizontal size={18} />} />}
          items={[
            { title: __("Repopulate"), testID: "Submit.Record.Repopulate", onPress: onRepopulate },
            { title: __("Delete record"), testID: "Submit.Record.Delete", destructive: true, onPress: onDelete },
          ]}
        />
      )}
    </XStack>
  );
}

/** Validates the fields of its range and stores them as a new record of the reader; lists the earlier ones. */
export function Submit({ id, label, submit, componentId: explicitId, disabled = false }: SubmitProps) {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const store = useDocumentFormStore();
  const progress = useOptionalDocumentProgress();
  const { client } = useContext(getApolloContext());
  const resolved = useResolvedMdxReferenceId("Submit", { id, label, submit });
  const componentId = explicitId || resolved || "Submit";
  const docId = doc?.id ?? null;

  const [order] = useState(() => store?.createSubmitRegistryOrder() ?? 0);
  const [boundaryKey] = useState(() => `${randomKey("submit_boundary")}${order}`);
  useLayoutEffect(() => {
    store?.registerSubmitBoundary(boundaryKey, componentId, order);
  }, [store, boundaryKey, componentId, order]);
  useLayoutEffect(() => () => store?.unregisterSubmitBoundary(boundaryKey), [store, boundaryKey]);

  const [local, setLocal] = useState<SubmitRecord | null>(null);
  const [setAside, setSetAside] = useState<ReadonlySet<string>>(new Set());
  const [failure, setFailure] = useState<string | null>(null);
  const loaded = useRef(new Set<string>());
  const chain = useRef<Promise<unknown>>(Promise.resolve());
  const now = useMountedNow();

  const interactions = doc?.viewerInteractions?.nodes as readonly StoredInteraction[] | undefined;
  const stored = useMemo(() => componentRecords(interactions ?? [], componentId), [interactions, componentId]);
  const { current, rows } = submitView(stored, local, setAside);
  const serverFirstId = stored[0]?.id ?? null;

  // Set-aside records count again once the service's current record changes.
  const lastServerFirst = useRef(serverFirstId);
  useEffect(() => {
    if (lastServerFirst.current === serverFirstId) return;
    lastServerFirst.current = serverFirstId;
    setSetAside(new Set());
  }, [serverFirstId]);

  // The form and the reader's drafts change together, so that a later draft change does not bring old values back.
  const putValues = (values: SubmitValues) => {
    store?.populateValues(values);
    for (const [name, value] of Object.entries(values)) progress?.saveDraftValue(name, value);
  };
  const scope = () => store?.getSubmitFieldScope(componentId) ?? [];

  useEffect(() => {
    const fields = scope();
    const hasDraft = fields.some((name) => progress?.getDraftValue(name) !== undefined);
    if (!shouldLoadRecord(current, loaded.current, hasDraft)) return;
    loaded.current.add(current.id);
    const values = getSubmitInteractionValues(current.content);
    if (values) store?.populateValues(values);
  });

  const clearFields = () => {
    const fields = scope();
    putValues(Object.fromEntries(fields.map((name) => [name, null])));
    for (const name of fields) store?.setError(name, null);
  };
  const setAsideCurrent = (record: SubmitRecord | null) => {
    if (record) setSetAside((ids) => new Set([...ids, record.id]));
    if (local && record && local.id === record.id) setLocal(null);
  };

  const deleteRecord = async (record: SubmitRecord) => {
    if (!client) return;
    try {
      await client.mutate({ mutation: DeleteInteraction, variables: { input: [{ id: record.id }] }, ...interactionMutationOptions });
      if (local?.id === record.id) setLocal(null);
      Toast.show(__("Interaction deleted"), { type: "success" });
    } catch (error) {
      Toast.show(errorText(error), { type: "error" });
    }
  };

  const inert = preview || !docId || !client || !store;

  const save = () => {
    if (inert || disabled) return;
    const fields = scope();
    if (!validateFieldScope(store, fields)) return;
    const { values } = store.getSnapshot();
    const content: SubmitContent = { kind: SUBMIT_INTERACTION_KIND, values: collectSubmitValues(fields, values) };
    const previous = local;
    const placeholder: SubmitRecord = { id: optimisticSubmitId(docId, componentId), componentId, userId: current?.userId ?? null, created: null, content };
    setFailure(null);
    setLocal(placeholder);
    // Presses are sent in order; a failed save does not hold up the next one.
    chain.current = chain.current
      .catch(() => undefined)
      .then(() =>
        client.mutate<{ createInteraction: StoredInteraction[] }>({
          mutation: CreateInteraction,
          variables: { input: [{ docId, componentId, content }] },
          ...interactionMutationOptions,
        }),
      )
      .then(({ data }) => {
        const created = data?.createInteraction[0];
        if (!created) throw new Error(__("The service did not store the record"));
        loaded.current.add(created.id);
        setLocal((shown) => (shown?.id === placeholder.id ? created : shown));
        trackWebEvent("guide_save", { doc_id: docId, component_id: componentId });
      })
      .catch((error: unknown) => {
        // Nothing was stored: the form keeps the reader's values and says so.
        setLocal((shown) => (shown?.id === placeholder.id ? previous : shown));
        setFailure(__("Your answers were not saved: %s", errorText(error)));
      });
  };

  const askClear = () =>
    Alert.alert(__("Clear submission?"), __("Delete the current saved record, or clear the fields and start a new one?"), [
      { text: __("Cancel"), style: "cancel" },
      {
        text: __("Start new"),
        onPress: () => {
          setAsideCurrent(current);
          clearFields();
        },
      },
      {
        text: __("Delete record"),
        style: "destructive",
        onPress: () => {
          const record = current;
          setAsideCurrent(record);
          clearFields();
          if (record && !isPlaceholderRecord(record)) void deleteRecord(record);
        },
      },
    ]);

  const repopulate = (record: SubmitRecord) => {
    const values = getSubmitInteractionValues(record.content) ?? {};
    putValues(values);
    for (const name of scope()) store?.setError(name, null);
    loaded.current.add(record.id);
    setLocal(record);
  };
  const deleteRow = (record: SubmitRecord) => {
    if (current?.id === record.id) {
      setAsideCurrent(record);
      clearFields();
    }
    void deleteRecord(record);
  };

  const buttonText = submit || label || __("Submit");
  const currentIsSubmit = !!current;

  return (
    <YStack testID="Submit" gap="$3" marginVertical="$2">
      <XStack gap="$2">
        <Button testID="Submit.Button" theme="blue" flex={1} disabled={disabled} onPress={save}>
          {buttonText}
        </Button>
        {currentIsSubmit ? (
          <Button testID="Submit.Clear" disabled={disabled} onPress={askClear}>
            {__("Clear")}
          </Button>
        ) : null}
      </XStack>
      {failure ? (
        <SizableText testID="Submit.Error" role="alert" size="$3" color="$red10">
          {failure}
        </SizableText>
      ) : null}
      {rows.length > 0 ? (
        <YStack gap="$2" testID="Submit.Records">
          {rows.map((record) => (
            <RecordRow key={record.id} record={record} now={now} onRepopulate={() => repopulate(record)} onDelete={() => deleteRow(record)} />
          ))}
        </YStack>
      ) : null}
    </YStack>
  );
}
