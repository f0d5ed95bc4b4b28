"use client";

import { useMutation } from "@apollo/client";
import { docMutationOptions } from "@/data/entities/docHandler";
import { projectMutationOptions } from "@/data/entities/projectHandlers";
import { DeleteDoc, DeleteProject } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import type { ContextMenuAction } from "@/ui/overlays/actions";
import { docEditHref, docHref, type LinkedDoc } from "./docLinks";
import { errorText } from "@/feedback/errorText";

export interface ActionDoc extends LinkedDoc {
  viewerCanEdit?: boolean | null;
  viewerCanManage?: boolean | null;
}

export interface ActionProject {
  id: string;
  viewerCanManage?: boolean | null;
}

/** Asks before deleting; a deletion that fails says why in an error toast. */
function confirmDelete(title: string, message: string, remove: () => Promise<unknown>): void {
  const reportFailure = (error: unknown) => Toast.show(errorText(error), { type: "error" });
  Alert.alert(title, message, [
    { text: __("Cancel"), style: "cancel" },
    { text: __("Delete"), style: "destructive", onPress: () => void remove().catch(reportFailure) },
  ]);
}

/** The actions of a document row: open, edit, responses and delete, as the viewer may. */
export function useDocActions() {
  const [deleteDocMutation] = useMutation(DeleteDoc, docMutationOptions);
  const canEditDoc = (doc: ActionDoc) => !!doc.viewerCanEdit;
  const canDeleteDoc = (doc: ActionDoc) => !!doc.viewerCanManage;
  const deleteDoc = (doc: ActionDoc) =>
    confirmDelete(__("Delete Doc?"), __("Are you sure you want to delete this doc? This action cannot be undone."), () =>
      deleteDocMutation({ variables: { input: [{ id: doc.id }] } }).then(() => Toast.show(__("Doc deleted"))),
    );
  const getDocActionButtons = (doc: ActionDoc): ContextMenuAction[] => {
    const actions: (ContextMenuAction | false)[] = [
    { key: "open", title: __("Open doc"), href: docHref(doc) },
    canEditDoc(doc) && { key: "edit", title: __("Edit doc"), href: docEditHref(doc) },
    canDeleteDoc(doc) && { key: "responses", title: __("View responses"), href: { pathname: "doc/[docId]/responses", params: { docId: doc.id } } },
    canDeleteDoc(doc) && { key: "delete", title: __("Delete doc"), destructive: true, onPress: () => deleteDoc(doc) },
    ];
    return actions.filter((action): action is ContextMenuAction => !!action);
  };
  return { getDocActionButtons, canEditDoc, canDeleteDoc, deleteDoc };
}

/** The actions of a project row: edit and delete, only for those who manage it. */
export function useProjectActions() {
  const [deleteProjectMutation] = useMutation(DeleteProject, projectMutationOptions);
  const confirmDeleteProject = (project: ActionProject) =>
    confirmDelete(__("Delete Project?"), __("Are you sure you want to delete this project?"), () =>
      deleteProjectMutation({ variables: { input: [{ id: project.id }] } }).then(() => Toast.show(__("Project deleted"))),
    );
  const getProjectActionButtons = (project: ActionProject): ContextMenuAction[] =>
    project.viewerCanManage
      ? [
          { key: "edit", title: __("Edit"), href: { pathname: "project/[projectId]/update", params: { projectId: project.id } } },
          { key: "delete", title: __("Delete"), destructive: true, onPress: () => confirmDeleteProject(project) },
        ]
      : [];
  return { getProjectActionButtons, confirmDeleteProject };
}
