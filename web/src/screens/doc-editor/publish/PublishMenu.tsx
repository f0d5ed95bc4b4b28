"use client";

import { X } from "lucide-react";
import { forwardRef, useEffect, useImperativeHandle, useRef, useState, type ReactElement, type ReactNode } from "react";
import { RadioGroup, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { ToggleSwitch } from "@/ui/forms/ToggleSwitch";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { ShareMenu } from "@/screens/reader/ShareMenu";
import { PRODUCT } from "@/settings/product";
import { CATEGORY_KEYS, docCategory } from "@/screens/catalogue/docCategories";
import { Dropdown } from "@/ui/forms/Dropdown";
import { TextField } from "@/ui/forms/TextField";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { SidePanel } from "@/ui/overlays/SidePanel";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { useDocFormContext } from "../DocFormContext";
import type { DocFormValues, DocShare, EditorDoc, ShareUser } from "../docFormModel";
import { SharePeoplePicker } from "./SharePeoplePicker";
import { isInvitation, mayRemoveShare, mergeInvitations, mergeUserShares, pendingShareToContact, shareLabel, type Contact } from "./shareModel";

export interface PublishMenuHandle {
  open(): void;
  close(): void;
  setOpen(open: boolean): void;
  toggle(): void;
}

export interface PublishMenuProps {
  trigger: ReactNode;
  onBeforeShare?: () => Promise<unknown>;
}

const WIDE = "(min-width: 1024px)";

/** The menu's permissions: only what the document itself denies is denied. */
function publishPermissions(doc: Pick<EditorDoc, "viewerCanEdit" | "viewerCanManage">) {
  return { canEdit: doc.viewerCanEdit !== false, canManage: doc.viewerCanManage !== false };
}

export function accessDescription(scope: string, doc: Pick<EditorDoc, "projectId">, status: string | null | undefined): string {
  if (scope === "ANYONE") return doc.projectId ? __("Anyone with the link can view; existing roles stay the same.") : __("Anyone with the link can view.");
  if (doc.projectId) return status === "PUBLISHED" ? __("Project members and people added here can open this document.") : __("Project editors, admins, and people added here can open this draft.");
  return __("Only the owner and people added here can open this document.");
}

/** The address readers get: by the owner's handle and the slug when both are known, else by id. */
export function shareAddress(doc: Pick<EditorDoc, "id" | "userId" | "user">, slug: string | null | undefined): string | null {
  if (!doc.id) return null;
  const handle = doc.user?.username || doc.userId;
  if (slug !== null && slug !== undefined && handle) return slug ? `${PRODUCT.webUrl}/${handle}/${slug}` : null;
  return `${PRODUCT.webUrl}/doc/${doc.id}`;
}

/** Who may become the owner: the owner, a just-chosen owner, then the project's people or the document's users. */
export function ownerCandidates(doc: EditorDoc, values: DocFormValues): ShareUser[] {
  const people: (ShareUser | null | undefined)[] = [
    doc.user,
    values.userId && values.userId !== doc.user?.id ? (values.shares.find((s) => s.userId === values.userId)?.user ?? { id: values.userId }) : null,
    ...(doc.project ? [doc.project.user, ...(doc.project.activeShares?.nodes ?? []).map((s) => s.user)] : values.shares.filter((s) => s.userId).map((s) => s.user ?? { id: s.userId! })),
  ];
  const seen = new Set<string>();
  return people.filter((person): person is ShareUser => {
    if (!person?.id || seen.has(person.id)) return false;
    seen.add(person.id);
    return true;
  });
}

const personLabel = (user: ShareUser) => user.username || user.name || user.id;

function Section({ title, children, testID }: { title?: string; children: ReactNode; testID?: string }) {
  return (
    <YStack gap="$2" testID={testID}>
      {title ? (
        <SizableText size="$3" fontWeight="700" color="$color11">
          {title}
        </SizableText>
      ) : null}
      {children}
    </YStack>
  );
}

function SwitchRow({ label, description, checked, onChange, disabled, testID }: { label: string; description: string; checked: boolean; onChange: (value: boolean) => void; disabled?: boolean; testID: string }) {
  return (
    <XStack alignItems="center" justifyContent="space-between" gap="$3">
      <YStack flex={1}>
        <SizableText size="$3">{label}</SizableText>
        <SizableText size="$2" color="$color10">
          {description}
        </SizableText>
      </YStack>
      <ToggleSwitch testID={testID} aria-label={label} checked={checked} disabled={disabled} onCheckedChange={onChange} />
    </XStack>
  );
}

export const PublishMenu = forwardRef<PublishMenuHandle, PublishMenuProps>(function PublishMenu({ trigger, onBeforeShare }, ref) {
  const { publishDoc: doc, effectiveDocId, values, setValues } = useDocFormContext();
  const wide = useMediaQuery(WIDE, true);
  const [open, setOpen] = useState(false);
  const [peopleOpen, setPeopleOpen] = useState(false);
  const [pickerKey, setPickerKey] = useState(0);
  const box = useRef<HTMLElement | null>(null);
  useImperativeHandle(ref, () => ({ open: () => setOpen(true), close: () => setOpen(false), setOpen, toggle: () => setOpen((now) => !now) }), []);
  useEffect(() => {
    if (!open || !wide) return;
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && setOpen(false);
    const onDown = (event: PointerEvent) => {
      if (box.current && !box.current.contains(event.target as Node) && !(event.target as Element).closest?.("[role=dialog], [role=alertdialog]")) setOpen(false);
    };
    document.addEventListener("keydown", onKey);
    document.addEventListener("pointerdown", onDown, true);
    return () => {
      document.removeEventListener("keydown", onKey);
      document.removeEventListener("pointerdown", onDown, true);
    };
  }, [open, wide]);

  const { canEdit, canManage } = publishPermissions(doc);
  const change = (patch: Partial<DocFormValues>) => setValues((current) => ({ ...current, ...patch }));
  // A restricted document is never listed publicly.
  const chooseAccess = (next: string) => change(next === "RESTRICTED" ? { accessScope: next, listedPublicly: false } : { accessScope: next });
  const scope = values.accessScope ?? "RESTRICTED";
  const category = docCategory(values.category);
  const owner = doc.user ?? null;
  const candidates = ownerCandidates(doc, values);
  const ownerId = values.userId ?? owner?.id ?? null;
  const address = shareAddress({ ...doc, id: effectiveDocId ?? doc.id }, values.slug);
  const slugEditable = canEdit && !!doc.slug && !!(doc.user?.username || doc.userId);

  const transferTo = (userId: string) => {
    if (userId === ownerId) return;
    const user = candidates.find((person) => person.id === userId);
    Alert.alert(__("Transfer ownership?"), __("%s will become the owner of this document. You may lose management access.", user ? personLabel(user) : userId), [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Transfer"), style: "destructive", onPress: () => setValues((current) => ({ ...current, userId, shares: current.shares.filter((share) => share.userId !== userId) })) },
    ]);
  };
  const setRole = (share: DocShare, role: string) => setValues((current) => ({ ...current, shares: current.shares.map((item) => (item === share || (item.id && item.id === share.id) ? { ...item, role } : item)) }));
  const remove = (share: DocShare) => setValues((current) => ({ ...current, shares: current.shares.filter((item) => item !== share && !(item.id && item.id === share.id)) }));
  const closePeople = (next: boolean) => {
    setPeopleOpen(next);
    if (!next) {
      setPickerKey((key) => key + 1);
      setOpen(true);
    }
  };
  const userShares = values.shares.filter((share) => !isInvitation(share));
  const invitations = values.shares.filter(isInvitation);

  const body = (
    <YStack testID="PublishMenu" gap="$4" padding="$4" width={wide ? 420 : undefined}>
      <Section title={__("Access")}>
        <RadioGroup value={scope} disabled={!canEdit} onValueChange={chooseAccess} gap="$2">
          {["RESTRICTED", "ANYONE"].map((choice) => (
            <XStack key={choice} alignItems="center" gap="$3">
              <RadioGroup.Item testID={`PublishMenu.AccessScope.${choice}`} id={`access-${choice}`} value={choice} size="$3" disabled={!canEdit}>
                <RadioGroup.Indicator />
              </RadioGroup.Item>
              <YStack flex={1} minWidth={0} cursor={canEdit ? "pointer" : "default"} onPress={canEdit ? () => chooseAccess(choice) : undefined}>
                <SizableText size="$3">{choice === "ANYONE" ? __("Anyone with the link") : __("Restricted")}</SizableText>
                <SizableText size="$2" color="$color10" style={{ whiteSpace: "normal" }}>
                  {accessDescription(choice, doc, values.status)}
                </SizableText>
              </YStack>
            </XStack>
          ))}
        </RadioGroup>
      </Section>
      {canManage && doc.id && candidates.length >= 2 ? (
        <Section title={__("Owner")}>
          <Dropdown
            testID="PublishMenu.Dropdown.Owner"
            native
            nativeSelectProps={{ "aria-label": __("Owner") }}
            value={ownerId}
            options={candidates.map((person) => ({ value: person.id, label: personLabel(person) }))}
            onChangeValue={(next: string) => transferTo(next)}
          />
        </Section>
      ) : null}
      <Section title={__("People")}>
        <XStack alignItems="center" justifyContent="space-between">
          <SizableText size="$3">{owner ? personLabel(owner) : __("You")}</SizableText>
          <SizableText size="$2" color="$color10">
            {__("Owner")}
          </SizableText>
        </XStack>
        {[...userShares, ...invitations].map((share) => {
          const key = share.id ?? shareLabel(share);
          const name = shareLabel(share);
          return (
            <XStack key={key} testID={`PublishMenu.Share:${key}`} alignItems="center" gap="$2">
              <YStack flex={1} minWidth={0}>
                <SizableText size="$3" numberOfLines={1}>
                  {name === "Pending recipient" ? __("Pending recipient") : name}
                </SizableText>
                {isInvitation(share) ? (
                  <SizableText size="$2" color="$color10">
                    {__("Invitation pending")}
                  </SizableText>
                ) : null}
              </YStack>
              {canEdit ? (
                <>
                  <YStack width={130}>
                    <Dropdown
                      testID={`PublishMenu.ShareRole:${key}`}
                      native
                      size="$3"
                      nativeSelectProps={{ "aria-label": __("Role") }}
                      value={share.role ?? "VIEWER"}
                      options={[
                        { value: "VIEWER", label: __("Viewer"), description: __("Can view this doc.") },
                        { value: "EDITOR", label: __("Editor"), description: __("Can view and edit this doc.") },
                      ]}
                      onChangeValue={(role: string) => setRole(share, role)}
                    />
                  </YStack>
                  {mayRemoveShare(share) ? <Button testID={`PublishMenu.ShareRemove:${key}`} size="$2" circular chromeless aria-label={__("Remove %s", name)} icon={<X size={14} />} onPress={() => remove(share)} /> : null}
                </>
              ) : (
                <SizableText size="$2">{share.role === "EDITOR" ? __("Editor") : __("Viewer")}</SizableText>
              )}
            </XStack>
          );
        })}
        {canEdit ? (
          <Button
            testID="PublishMenu.OpenPeopleDialog"
            size="$3"
            onPress={() => {
              setOpen(false);
              setPeopleOpen(true);
            }}
          >
            {__("Add people")}
          </Button>
        ) : null}
      </Section>
      <Section title={__("Share link")}>
        <XStack alignItems="center" gap="$1">
          <SizableText size="$2" color="$color10" numberOfLines={1}>
            {`${PRODUCT.webUrl.replace(/^[a-z]+:\/\//, "")}/${doc.user?.username || doc.userId || ""}/`}
          </SizableText>
          <YStack flex={1}>
            <TextField testID="DocForm.Input.Slug" aria-label={__("Link slug")} placeholder="new-doc" size="$3" value={values.slug ?? ""} editable={slugEditable} disabled={!slugEditable} onChangeText={(slug) => change({ slug })} />
          </YStack>
        </XStack>
        {address && effectiveDocId ? (
          <ShareMenu
            url={address}
            title={values.name || doc.name || __("Document")}
            description={address}
            onBeforeShare={onBeforeShare}
            trigger={
              <Button testID="PublishMenu.ShareLink" size="$3">
                {__("Share link")}
              </Button>
            }
          />
        ) : null}
      </Section>
      {scope === "ANYONE" ? (
        <Section title={__("Discovery")}>
          <SwitchRow
            testID="PublishMenu.ListedPublicly"
            label={__("Show in public listings")}
            description={__("Appear in search and discovery.")}
            checked={!!values.listedPublicly}
            disabled={!canEdit}
            onChange={(listed) => change(listed ? { listedPublicly: true, status: "PUBLISHED" } : { listedPublicly: false })}
          />
          {values.listedPublicly ? (
            <>
              <Dropdown
                testID="CourseForm.Dropdown.Category"
                native
                nativeSelectProps={{ "aria-label": __("Category"), disabled: !canEdit }}
                label={__("Category")}
                placeholder={__("Choose a category")}
                value={category?.key ?? null}
                options={CATEGORY_KEYS.map((key) => ({ value: key, label: docCategory(key)!.name }))}
                // A sub-category belongs to its category.
                onChangeValue={(next: string) => change({ category: next, subCategory: null })}
              />
              {category ? (
                <Dropdown
                  testID="CourseForm.Dropdown.SubCategory"
                  native
                  nativeSelectProps={{ "aria-label": __("Sub Category"), disabled: !canEdit }}
                  label={__("Sub Category")}
                  placeholder={__("Choose a sub-category")}
                  value={values.subCategory ?? null}
                  options={category.subCategories.map((sub) => ({ value: sub.key, label: sub.name }))}
                  onChangeValue={(next: string) => change({ subCategory: next })}
                />
              ) : null}
            </>
          ) : null}
        </Section>
      ) : null}
      {scope === "ANYONE" || values.shares.length > 0 ? (
        <Section title={__("Reader permissions")}>
          <SwitchRow testID="DocForm.Checkbox.CommentsDisabled" label={__("Allow comments")} description={__("Readers can start and reply to threads.")} checked={!values.commentsDisabled} disabled={!canEdit} onChange={(allowed) => change({ commentsDisabled: !allowed })} />
          <SwitchRow testID="DocForm.Checkbox.SavesDisabled" label={__("Allow saves")} description={__("Readers can save this document.")} checked={!values.savesDisabled} disabled={!canEdit} onChange={(allowed) => change({ savesDisabled: !allowed })} />
          {values.listedPublicly ? (
            <SwitchRow testID="DocForm.Checkbox.Template" label={__("Allow use as template")} description={__("Readers can use this document as a starting point.")} checked={!!values.template} disabled={!canEdit} onChange={(template) => change({ template })} />
          ) : null}
        </Section>
      ) : null}
    </YStack>
  );

  const selectedUsers = userShares.map((share) => ({ ...(share.user ?? { id: share.userId! }), id: share.userId!, role: share.role }));
  const selectedInvites: Contact[] = invitations.map(pendingShareToContact);
  const opener = trigger as ReactElement<{ onPress?: () => void }>;
  return (
    <>
      <YStack ref={box as never} position="relative">
        <YStack onPress={() => setOpen((now) => !now)}>{opener}</YStack>
        {wide && open ? (
          <YStack position="absolute" top="100%" right={0} marginTop="$2" zIndex={1000} backgroundColor="$background" borderRadius="$4" borderWidth={1} borderColor="$borderColor" elevation="$4" maxHeight="80vh" style={{ overflowY: "auto", overflowX: "hidden" }}>
            {body}
          </YStack>
        ) : null}
      </YStack>
      {!wide ? (
        <SidePanel open={open} onOpenChange={setOpen} side="right" width={420} title={__("Share")} closeLabel={__("Close")} idPrefix="PublishMenu.Sheet">
          {body}
        </SidePanel>
      ) : null}
      <ModalDialog open={peopleOpen} onOpenChange={closePeople} title={__("Add people")} description={__("Search by name, email, or phone to share this doc.")} contentProps={{ width: 560, maxWidth: "calc(100vw - 32px)", maxHeight: "min(640px, calc(100vh - 64px))" }}>
        <SharePeoplePicker
          key={pickerKey}
          docId={effectiveDocId}
          placeholder={__("Add by name, email, or phone")}
          searchTestID="PublishMenu.Search"
          autoFocusSearch
          showSelectedCount={false}
          showSelectedUsers={false}
          showSelectedInvites={false}
          excludeUserIds={ownerId ? [ownerId] : []}
          selectedUsers={selectedUsers}
          selectedInvites={selectedInvites}
          onUsersChange={(users) => {
            setValues((current) => ({ ...current, shares: mergeUserShares(current.shares, users) }));
            closePeople(false);
          }}
          onInvitesChange={(contacts) => {
            setValues((current) => ({ ...current, shares: mergeInvitations(current.shares, contacts, effectiveDocId) }));
            closePeople(false);
          }}
        />
      </ModalDialog>
    </>
  );
});
