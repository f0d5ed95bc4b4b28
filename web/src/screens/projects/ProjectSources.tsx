"use client";

import { useMutation } from "@apollo/client";
import { Pencil, Trash2, Upload } from "lucide-react";
import { useRef, useState, type ChangeEvent } from "react";
import { H3, Paragraph, SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { sourceMutationOptions } from "@/data/entities/projectHandlers";
import { CreateSignedUrl, CreateSource, DeleteSource, UpdateSource } from "@/data/operations";
import { createBrowserAsset } from "@/data/uploads/assets";
import upload, { type CreateSignedUrlMutation } from "@/data/uploads/upload";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { TextField } from "@/ui/forms/TextField";
import { EmptyState } from "@/ui/frame/EmptyState";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { SOURCE_FILE_ACCEPT, sourceFileType } from "./sourceFiles";
import { errorText } from "@/feedback/errorText";

export interface ProjectSource {
  id: string;
  projectId?: string | null;
  title?: string | null;
  kind?: string | null;
  contentText?: string | null;
  summary?: string | null;
  status?: string | null;
}

const reportFailure = (error: unknown) => Toast.show(errorText(error), { type: "error" });

/** The project's sources; editors add, change and remove them. */
export function ProjectSources({ projectId, sources, canEdit }: { projectId: string; sources: ProjectSource[]; canEdit: boolean }) {
  const [sheet, setSheet] = useState<{ source: ProjectSource | null } | null>(null);
  const [deleteSource] = useMutation(DeleteSource, sourceMutationOptions);
  const confirmDelete = (source: ProjectSource) =>
    Alert.alert(__("Delete source?"), __("This source will be removed."), [
      { text: __("No"), style: "cancel" },
      { text: __("Delete"), style: "destructive", onPress: () => void deleteSource({ variables: { input: [{ id: source.id }] } }).catch(reportFailure) },
    ]);

  return (
    <YStack gap="$3" testID="ProjectDetail.Sources">
      <XStack alignItems="center" justifyContent="space-between">
        <H3 size="$6">{__("Sources")}</H3>
        {canEdit ? (
          <Button testID="ProjectDetail.Source.Add" size="$3" onPress={() => setSheet({ source: null })}>
            {__("Add source")}
          </Button>
        ) : null}
      </XStack>
      {sources.length === 0 ? (
        <EmptyState testID="ProjectDetail.Sources.Empty" title={__("No sources yet")} description={__("Add sources to give future project docs more context.")} />
      ) : (
        sources.map((source) => (
          <XStack key={source.id} testID={`ProjectDetail.Source:${source.id}`} gap="$3" padding="$3" borderWidth={1} borderColor="$borderColor" borderRadius="$4" alignItems="flex-start">
            <YStack flex={1} minWidth={0} gap="$1">
              <XStack gap="$2" alignItems="center">
                <SizableText size="$4" fontWeight="600" numberOfLines={1}>
                  {source.title}
                </SizableText>
                {source.status === "FAILED" ? (
                  <SizableText testID={`ProjectDetail.Source.Failed:${source.id}`} size="$2" color="$red10">
                    {__("Failed")}
                  </SizableText>
                ) : null}
              </XStack>
              {source.summary ? (
                <Paragraph size="$2" color="$color10" numberOfLines={2}>
                  {source.summary}
                </Paragraph>
              ) : null}
            </YStack>
            {canEdit ? (
              <XStack gap="$1">
                <Button testID={`ProjectDetail.Source.Edit:${source.id}`} size="$2" circular chromeless aria-label={__("Edit source")} icon={<Pencil size={14} />} onPress={() => setSheet({ source })} />
                <Button testID={`ProjectDetail.Source.Delete:${source.id}`} size="$2" circular chromeless aria-label={__("Delete source")} icon={<Trash2 size={14} />} onPress={() => confirmDelete(source)} />
              </XStack>
            ) : null}
          </XStack>
        ))
      )}
      {sheet ? <SourceSheet key={sheet.source?.id ?? "new"} projectId={projectId} source={sheet.source} onClose={() => setSheet(null)} /> : null}
    </YStack>
  );
}

function SourceSheet({ projectId, source, onClose }: { projectId: string; source: ProjectSource | null; onClose: () => void }) {
  const [title, setTitle] = useState(source?.title ?? "");
  const [content, setContent] = useState(source?.contentText ?? "");
  const [busy, setBusy] = useState(false);
  const chooser = useRef<HTMLInputElement>(null);
  const [createSource] = useMutation(CreateSource, sourceMutationOptions);
  const [updateSource] = useMutation(UpdateSource, sourceMutationOptions);
  const [createSignedUrl] = useMutation(CreateSignedUrl);
  const isText = !source || source.kind === "TEXT";
  const ready = title.trim() !== "" && (!isText || content.trim() !== "") && !busy;

  const run = async (work: () => Promise<unknown>) => {
    setBusy(true);
    try {
      await work();
      onClose();
    } catch (error) {
      reportFailure(error);
    } finally {
      setBusy(false);
    }
  };

  const saveText = () =>
    run(() =>
      source
        ? updateSource({ variables: { input: [{ id: source.id, title: title.trim(), ...(isText ? { contentText: content.trim() } : {}) }] } })
        : createSource({ variables: { input: [{ projectId, title: title.trim(), contentText: content.trim(), kind: "TEXT" }] } }),
    );

  const chooseFile = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file) return;
    const mimeType = sourceFileType(file);
    if (!mimeType) {
      Alert.alert(__("Unsupported file"), __("Use a PDF, text, or Markdown file."));
      return;
    }
    const asset = createBrowserAsset(new File([file], file.name, { type: mimeType }), 0, { isSupportedMimeType: () => true });
    if (!asset) return;
    // Team notes stay private: only the uploader and the service can read the stored file.
    void run(async () => {
      const record = await upload({ asset, createSignedUrl: createSignedUrl as unknown as CreateSignedUrlMutation, privateTarget: { fieldName: "source" } });
      await createSource({
        variables: { input: [{ projectId, title: record.name || file.name, kind: "FILE", mimeType: record.mimeType, uri: record.id, size: record.size ?? file.size }] },
      });
    });
  };

  return (
    <ModalDialog
      open
      onOpenChange={(open) => !open && !busy && onClose()}
      title={source ? __("Edit source") : __("Add source")}
      description={__("Add notes, instructions, or files that future project docs can use as context.")}
      contentProps={{ width: 560, maxWidth: "calc(100vw - 32px)" }}
    >
      <YStack gap="$3" testID="ProjectDetail.Source.Sheet">
        <TextField testID="ProjectDetail.Source.Title" label={__("Source title")} value={title} onChangeText={setTitle} />
        {isText ? (
          <TextField
            testID="ProjectDetail.Source.Content"
            placeholder={__("Paste project context, notes, or instructions")}
            multiline
            minHeight={120}
            value={content}
            onChangeText={setContent}
          />
        ) : null}
        <XStack gap="$2" justifyContent="flex-end" flexWrap="wrap">
          <Button testID="ProjectDetail.Source.Cancel" chromeless disabled={busy} onPress={onClose}>
            {__("Cancel")}
          </Button>
          {source ? null : (
            <>
              <input ref={chooser} data-testid="ProjectDetail.Source.File" type="file" hidden accept={SOURCE_FILE_ACCEPT} aria-label={__("Upload source")} onChange={chooseFile} />
              <Button testID="ProjectDetail.Source.Upload" disabled={busy} icon={busy ? <Spinner size="small" /> : <Upload size={16} />} onPress={() => chooser.current?.click()}>
                {__("Upload file")}
              </Button>
            </>
          )}
          <Button testID="ProjectDetail.Source.AddText" theme="blue" disabled={!ready} opacity={ready ? 1 : 0.5} onPress={() => void saveText()}>
            {source ? __("Save source") : __("Add source")}
          </Button>
        </XStack>
      </YStack>
    </ModalDialog>
  );
}
