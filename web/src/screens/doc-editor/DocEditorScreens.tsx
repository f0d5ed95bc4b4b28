"use client";

import { useQuery } from "@apollo/client";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { ActivityIndicator } from "react-native";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { trackWebEvent } from "@/data/analytics";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { Doc } from "@/data/operations";
import { buildDocPageSnapshot } from "@/documents/pages/pageTree";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { readReaderRoute } from "@/screens/reader/readerModel";
import { replaceAddress } from "@/screens/reader/replaceAddress";
import { DocForm, type DocFormProps } from "./DocForm";
import { getSavedDocResult, type DocSaveInput, type EditorDoc } from "./docFormModel";
import { DocModeToggle } from "./DocModeToggle";
import { docReaderHref, docUpdateHref, readCreateRoute, type CreateRoute } from "./editorRoutes";
import { serviceDocInput, useDocMutations } from "./useDocMutations";
import type { SaveIntent } from "./useDocSaving";
import { errorText } from "@/feedback/errorText";

/** The document as the form takes it: its pages as one snapshot tree. */
function editorDoc(node: EditorDoc): EditorDoc {
  const pages = node.pages && !Array.isArray(node.pages) ? buildDocPageSnapshot(node.pages.nodes) : (node.pages ?? []);
  return { ...node, pages };
}

export type DocEditorExtras = Pick<DocFormProps, "editors" | "renderShareMenu" | "assistant">;

/** While the document loads: only the mode toggle, whose choices change the route. */
function LoadingPlaceholder({ onView, onMode }: { onView?: () => void; onMode: (mode: "edit" | "source") => void }) {
  return (
    <YStack testID="DocForm.Loading" aria-label={__("Loading editor")} aria-busy flex={1}>
      <XStack paddingHorizontal="$4" paddingVertical="$2">
        <DocModeToggle mode="edit" showView={!!onView} onView={onView} onEdit={() => onMode("edit")} onSource={() => onMode("source")} />
      </XStack>
      <YStack flex={1} alignItems="center" justifyContent="center">
        {/* The kit's spinner leaves its progress bar unnamed. */}
        <ActivityIndicator aria-label={__("Loading")} />
      </YStack>
    </YStack>
  );
}

export function DocUpdateScreen(extras: DocEditorExtras) {
  const params = useLocalSearchParams();
  const { docId, pagePath } = readReaderRoute(params);
  const initialMode = params.editorMode === "source" ? "source" : "edit";
  const identityReady = useApolloIdentityReady();
  const router = useRouter();
  const { update } = useDocMutations();
  const query = useQuery<{ node?: EditorDoc | null }>(Doc, { variables: { docId: docId ?? "" }, skip: !identityReady || !docId, fetchPolicy: "cache-and-network" });
  const node = query.data?.node?.id ? query.data.node : null;
  const readerAddress = node ? docReaderHref(node) : docId ? docReaderHref({ id: docId }) : null;
  const mayEdit = !!node?.viewerCanEdit;

  useEffect(() => {
    if (node && !mayEdit && readerAddress) void router.replace(readerAddress);
  }, [node, mayEdit, readerAddress, router]);

  const doc = useMemo(() => (node ? editorDoc(node) : null), [node]);
  const onSubmit = useCallback(
    async (input: DocSaveInput) => {
      const saved = await update(node!.id!, input);
      return saved ? getSavedDocResult(editorDoc(saved)) : null;
    },
    [update, node],
  );
  const onView = readerAddress ? () => void router.replace(readerAddress) : undefined;
  const onViewPage = node ? (page: string[]) => void router.replace(docReaderHref(node, page)) : undefined;

  if (!doc) {
    return <LoadingPlaceholder onView={onView} onMode={(mode) => router.setParams({ editorMode: mode === "source" ? "source" : "edit" })} />;
  }
  if (!mayEdit) return null;
  return <DocForm key={`${doc.id}:${doc.projectId ?? ""}`} {...extras} doc={doc} initialMode={initialMode} initialPagePath={pagePath} onSubmit={onSubmit} onView={onViewPage} persistedDocId={doc.id} persistedDoc={doc} />;
}

/** A template's name, content and pages (without their ids) as a new document's start. */
function templateStart(template: EditorDoc, route: CreateRoute): EditorDoc {
  const pages = template.pages && !Array.isArray(template.pages) ? buildDocPageSnapshot(template.pages.nodes, { includeIds: false }) : [];
  return { name: template.name, content: template.content, pages, projectId: route.projectId };
}

export function DocCreateScreen(extras: DocEditorExtras) {
  // The query is read once, after the first effect: once the first save swaps the address for the update route
  // the screen stays, and the new address must not be read as a template to copy.
  const [route, setRoute] = useState<CreateRoute | null>(null);
  useEffect(() => setRoute(readCreateRoute(window.location.search)), []);
  const identityReady = useApolloIdentityReady();
  const templateQuery = useQuery<{ node?: EditorDoc | null }>(Doc, {
    variables: { docId: route?.templateId ?? "" },
    skip: !identityReady || !route?.templateId,
    fetchPolicy: "cache-and-network",
  });
  const template = templateQuery.data?.node?.id ? templateQuery.data.node : null;
  const [start, setStart] = useState<EditorDoc | null>(null);
  useEffect(() => {
    if (!route || start) return;
    if (!route.templateId) setStart({ projectId: route.projectId });
    else if (template) setStart(templateStart(template, route));
  }, [route, template, start]);

  if (!route) return null;
  if (!start) {
    if (templateQuery.error && !templateQuery.loading) {
      return (
        <YStack flex={1} alignItems="center" justifyContent="center" gap="$3">
          <SizableText role="alert">{__("This template could not be loaded.")}</SizableText>
          <Button onPress={() => void templateQuery.refetch()}>{__("Try again")}</Button>
        </YStack>
      );
    }
    return <LoadingPlaceholder onMode={() => undefined} />;
  }
  return <CreateForm extras={extras} start={start} route={route} />;
}

function CreateForm({ extras, start, route }: { extras: DocEditorExtras; start: EditorDoc; route: CreateRoute }) {
  const router = useRouter();
  const [organization] = useCurrentOrganization();
  const { create, update } = useDocMutations();
  const [persisted, setPersisted] = useState<EditorDoc | null>(null);
  const persistedRef = useRef<EditorDoc | null>(null);

  const onSubmit = useCallback(
    async (input: DocSaveInput, { intent }: { intent: SaveIntent }) => {
      const existing = persistedRef.current;
      if (existing?.id) {
        const saved = await update(existing.id, input);
        if (!saved) return null;
        persistedRef.current = saved;
        setPersisted(saved);
        if (intent !== "autosave") replaceAddress(docUpdateHref(existing.id));
        return getSavedDocResult(editorDoc(saved));
      }
      let created: EditorDoc | null;
      const owner = input.userId ?? organization?.id ?? route.userId ?? undefined;
      try {
        created = await create({ status: "DRAFT", accessScope: "RESTRICTED", ...serviceDocInput(input), userId: owner });
      } catch (error) {
        Toast.show(errorText(error, __("Unable to create this doc")), { type: "error" });
        throw error;
      }
      if (!created?.id) {
        Toast.show(__("Unable to create this doc"), { type: "error" });
        return null;
      }
      persistedRef.current = created;
      setPersisted(created);
      trackWebEvent("create_doc", {
        category: input.category ?? null,
        owner_type: organization && owner === organization.id ? "organization" : "user",
        template_id: route.templateId,
      });
      replaceAddress(docUpdateHref(created.id));
      if (intent !== "autosave") Toast.show(__("Doc created"), { type: "success" });
      return getSavedDocResult(editorDoc(created));
    },
    [create, update, organization, route.userId, route.templateId],
  );

  const persistedId = persisted?.id ?? null;
  return (
    <DocForm
      {...extras}
      doc={start}
      onSubmit={onSubmit}
      onView={persistedId && persisted ? (page) => void router.replace(docReaderHref(persisted, page)) : undefined}
      persistedDocId={persistedId}
      persistedDoc={persisted}
    />
  );
}
