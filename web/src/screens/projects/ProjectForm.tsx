"use client";

import { useMutation } from "@apollo/client";
import { X } from "lucide-react";
import { useEffect, useState } from "react";
import { H3, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { shareMutationOptions } from "@/data/entities/shareHandler";
import { CreateShare, DeleteShare, UpdateShare } from "@/data/operations";
import { Alert } from "@/feedback/Alert";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { useBeforeRemove } from "@/feedback/useBeforeRemove";
import type { ShareUser } from "@/screens/doc-editor/docFormModel";
import { SharePeoplePicker } from "@/screens/doc-editor/publish/SharePeoplePicker";
import { contactToPendingShareInput, pendingShareToContact, type Contact, type PickedUser } from "@/screens/doc-editor/publish/shareModel";
import { ASSIGNABLE_PROJECT_ROLES, roleInfo } from "@/screens/doc-editor/publish/shareRoles";
import { useFormState, type FieldErrors } from "@/ui/forms/formState";
import { AccountAvatar } from "@/ui/frame/AccountAvatar";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import {
  mayChangeMember,
  memberLabel,
  newMembers,
  offersOwnerChoice,
  projectMembers,
  transferOwnership,
  type MemberShare,
  type ProjectMember,
} from "./projectMembers";
import { errorText } from "@/feedback/errorText";

export interface ProjectValues {
  name: string;
  description: string;
  userId: string | null;
}

interface ProjectShare extends MemberShare {
  email?: string | null;
  phone?: string | null;
}

/** The project as the form edits it; absent for a new one. */
export interface EditedProject {
  id: string;
  userId?: string | null;
  user?: ShareUser | null;
  name?: string | null;
  description?: string | null;
  viewerCanManage?: boolean | null;
  activeShares?: { nodes?: readonly ProjectShare[] | null } | null;
  pendingShares?: { nodes?: readonly ProjectShare[] | null } | null;
}

/** What a new project is made with besides its values: the people added and the invitations. */
interface NewProjectPeople {
  members: PickedUser[];
  invitations: Contact[];
}

export interface ProjectFormProps {
  project?: EditedProject;
  owner?: ShareUser | null;
  /** Saves and answers where to go afterwards. */
  onSave: (values: ProjectValues, people: NewProjectPeople) => Promise<() => void>;
  onClose: () => void;
}

const NAME_MIN = 2;
const NAME_MAX = 100;
const DESCRIPTION_MAX = 500;

function validateProject(values: ProjectValues): FieldErrors<ProjectValues> {
  const errors: FieldErrors<ProjectValues> = {};
  const name = values.name.trim();
  if (!name) errors.name = __("Required");
  else if (name.length < NAME_MIN) errors.name = __("Too Short!");
  else if (name.length > NAME_MAX) errors.name = __("Too Long!");
  if (values.description.length > DESCRIPTION_MAX) errors.description = __("Too Long!");
  return errors;
}


/** Sends each member change of an existing project at once; a refusal is shown and the list stays as the service has it. */
function useMemberChanges(projectId: string | undefined) {
  const [createShare] = useMutation(CreateShare, shareMutationOptions);
  const [updateShare] = useMutation(UpdateShare, shareMutationOptions);
  const [deleteShare] = useMutation(DeleteShare, shareMutationOptions);
  const send = (run: () => Promise<unknown>) => void run().catch((error) => Toast.show(errorText(error), { type: "error" }));
  return {
    addUsers: (users: PickedUser[]) =>
      users.length > 0 && send(() => createShare({ variables: { input: users.map((user) => ({ projectId, userId: user.id, role: "VIEWER" })) } })),
    invite: (contacts: Contact[]) =>
      contacts.length > 0 && send(() => createShare({ variables: { input: contacts.map((contact) => contactToPendingShareInput(contact, { projectId, role: "VIEWER" })) } })),
    remove: (shareIds: string[]) => shareIds.length > 0 && send(() => deleteShare({ variables: { input: shareIds.map((id) => ({ id })) } })),
    changeRole: (id: string, role: string) => send(() => updateShare({ variables: { input: [{ id, role }] } })),
  };
}

/** The project's name, description and owner, and its members; for a new project everything waits for the save. */
export function ProjectForm({ project, owner, onSave, onClose }: ProjectFormProps) {
  const existing = !!project;
  const managing = !project || !!project.viewerCanManage;
  const [added, setAdded] = useState<PickedUser[]>([]);
  const [invitations, setInvitations] = useState<Contact[]>([]);
  const [transferTo, setTransferTo] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [leave, setLeave] = useState<(() => void) | null>(null);
  const changes = useMemberChanges(project?.id);
  const ownerId = project ? (project.userId ?? null) : (owner?.id ?? null);
  const form = useFormState<ProjectValues>({
    initialValues: { name: project?.name ?? "", description: project?.description ?? "", userId: ownerId },
    validate: validateProject,
    onSubmit: async (values) => {
      setFailure(null);
      try {
        const next = await onSave(values, { members: added, invitations });
        setLeave(() => next);
      } catch (error) {
        setFailure(errorText(error));
      }
    },
  });
  const { values, errors } = form;

  const listed = projectMembers({ ownerId, owner: project ? project.user : owner, shares: project?.activeShares?.nodes ?? [], added });
  const members = transferTo ? transferOwnership(listed, transferTo) : listed;
  const pending = (project?.pendingShares?.nodes ?? []).map((share) => pendingShareToContact({ ...share, id: share.id }));
  const shownInvitations = project ? pending : invitations;
  const changed = form.dirty || added.length > 0 || invitations.length > 0;
  useBeforeRemove({ shouldPreventLeaving: changed && !form.submitting && !leave });
  // Leaves once the guard above is gone.
  useEffect(() => leave?.(), [leave]);

  const chooseOwner = (userId: string) => {
    const chosen = listed.find((member) => member.userId === userId);
    if (!chosen || userId === ownerId) {
      setTransferTo(null);
      form.setFieldValue("userId", ownerId);
      return;
    }
    Alert.alert(__("Transfer ownership?"), __("%s will become the owner of this project.", memberLabel(chosen)), [
      { text: __("Cancel"), style: "cancel" },
      {
        text: __("Transfer"),
        onPress: () => {
          setTransferTo(userId);
          form.setFieldValue("userId", userId);
        },
      },
    ]);
  };

  const changeRole = (member: ProjectMember, role: string) => {
    if (project) changes.changeRole(member.id, role);
    else setAdded((people) => people.map((person) => (person.id === member.userId ? { ...person, role } : person)));
  };
  const removeMember = (member: ProjectMember) => {
    if (project) changes.remove([member.id]);
    else setAdded((people) => people.filter((person) => person.id !== member.userId));
  };
  const chooseUsers = (users: PickedUser[]) => {
    if (project) changes.addUsers(newMembers(users, members));
    else setAdded(users);
  };
  const chooseInvitations = (contacts: Contact[]) => {
    if (!project) return setInvitations(contacts);
    const before = new Set(pending.map((contact) => contact.id));
    const after = new Set(contacts.map((contact) => contact.id));
    changes.invite(contacts.filter((contact) => !before.has(contact.id)));
    changes.remove(pending.filter((contact) => !after.has(contact.id)).map((contact) => contact.id));
  };
  const save = form.valid && changed && !form.submitting;

  return (
    <ScreenContainer size={720} testID="ProjectForm" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <ScreenHeader
        isModal
        title={__("Project")}
        left={{ type: "close", testID: "ProjectForm.NavBar.Close", accessibilityLabel: __("Close"), onPress: onClose }}
        right={{ title: __("Save"), testID: "ProjectForm.NavBar.Save", disabled: !save, loading: form.submitting, onPress: () => void form.submit() }}
      />
      {failure ? (
        <Paragraph testID="ProjectForm.Error" color="$red10" role="alert">
          {failure}
        </Paragraph>
      ) : null}
      <YStack gap="$2">
        <TextField
          testID="ProjectForm.Input.Name"
          label={__("Name")}
          autoFocus
          value={values.name}
          syncFocusedValue
          onChangeText={(name) => form.setFieldValue("name", name)}
        />
        {values.name !== (project?.name ?? "") && errors.name ? <FieldError testID="ProjectForm.Input.Name:Error">{errors.name}</FieldError> : null}
        <TextField
          testID="ProjectForm.Input.Description"
          label={__("Description")}
          placeholder={__("Optional")}
          multiline
          minHeight={120}
          maxHeight={280}
          value={values.description}
          syncFocusedValue
          onChangeText={(description) => form.setFieldValue("description", description)}
        />
        {errors.description ? <FieldError testID="ProjectForm.Input.Description:Error">{errors.description}</FieldError> : null}
      </YStack>
      {offersOwnerChoice({ managing, existing, members: listed }) ? (
        <Dropdown
          testID="ProjectForm.Dropdown.Owner"
          label={__("Owner")}
          native
          nativeSelectProps={{ "aria-label": __("Owner") }}
          value={transferTo ?? ownerId ?? undefined}
          options={listed.filter((member) => member.userId).map((member) => ({ value: member.userId!, label: memberLabel(member) }))}
          onChangeValue={chooseOwner}
        />
      ) : null}
      <YStack gap="$3">
        <YStack gap="$1">
          <H3 size="$6">{__("Members")}</H3>
          <Paragraph color="$color10">{__("Invite people and manage who can access this project.")}</Paragraph>
        </YStack>
        {managing ? (
          <SharePeoplePicker
            testID="ProjectForm.MemberPicker"
            searchTestID="ProjectForm.MemberSearch"
            placeholder={__("Add by name, email, or phone")}
            selectedUsers={project ? [] : added}
            selectedInvites={shownInvitations}
            onUsersChange={chooseUsers}
            onInvitesChange={chooseInvitations}
            excludeUserIds={members.map((member) => member.userId).filter((id): id is string => !!id)}
            showSelectedUsers={false}
            showSelectedCount={false}
          />
        ) : null}
        <SizableText size="$4" fontWeight="600">
          {__("People with access")}
        </SizableText>
        <YStack gap="$2">
          {members.map((member) => (
            <MemberRow key={member.id} member={member} managing={managing} onRole={(role) => changeRole(member, role)} onRemove={() => removeMember(member)} />
          ))}
        </YStack>
      </YStack>
    </ScreenContainer>
  );
}

function FieldError({ testID, children }: { testID: string; children: string }) {
  return (
    <SizableText testID={testID} size="$3" color="$red10">
      {children}
    </SizableText>
  );
}

function MemberRow({ member, managing, onRole, onRemove }: { member: ProjectMember; managing: boolean; onRole: (role: string) => void; onRemove: () => void }) {
  const role = roleInfo(member.role);
  const RoleIcon = role.icon;
  const changeable = mayChangeMember(member, managing);
  return (
    <XStack testID={`ProjectForm.Member:${member.userId ?? member.id}`} alignItems="center" gap="$3" paddingVertical="$1">
      <AccountAvatar item={member.user ?? undefined} size="$3" />
      <YStack flex={1} minWidth={0}>
        <SizableText size="$4" numberOfLines={1}>
          {member.user?.username || member.user?.name || member.userId}
        </SizableText>
        <SizableText size="$2" color="$color10" numberOfLines={1}>
          {member.user?.name || role.name}
        </SizableText>
      </YStack>
      {changeable ? (
        <>
          <Dropdown
            testID={`ProjectForm.MemberRole:${member.id}`}
            native
            nativeSelectProps={{ "aria-label": __("Role") }}
            value={member.role}
            options={ASSIGNABLE_PROJECT_ROLES.map((value) => ({ value, label: roleInfo(value).name, description: roleInfo(value).projectDescription }))}
            onChangeValue={onRole}
          />
          <Button testID={`ProjectForm.MemberRemove:${member.id}`} size="$2" circular chromeless aria-label={__("Remove member")} icon={<X size={16} />} onPress={onRemove} />
        </>
      ) : (
        <XStack testID={`ProjectForm.MemberRoleName:${member.id}`} alignItems="center" gap="$1.5">
          <RoleIcon size={14} />
          <SizableText size="$3">{role.name}</SizableText>
        </XStack>
      )}
    </XStack>
  );
}
