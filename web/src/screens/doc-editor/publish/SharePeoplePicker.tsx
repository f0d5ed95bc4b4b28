"use client";

import { useQuery } from "@apollo/client";
import { Check, Plus } from "lucide-react";
import { useState, type Ref } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { ShareCandidates } from "@/data/operations";
import { __, __n } from "@/i18n";
import { PRODUCT } from "@/settings/product";
import { TextField } from "@/ui/forms/TextField";
import type { ShareUser } from "../docFormModel";
import { freshDirectEntries, parseDirectEntries, type Contact, type PickedUser } from "./shareModel";

const CANDIDATE_LIMIT = 10;

interface CandidateUser extends ShareUser {
  email?: string | null;
  phoneNumber?: string | null;
}

export interface SharePeoplePickerProps {
  docId?: string | null;
  selectedUsers: PickedUser[];
  selectedInvites: Contact[];
  onUsersChange: (users: PickedUser[]) => void;
  onInvitesChange: (contacts: Contact[]) => void;
  excludeUserIds?: string[];
  placeholder?: string;
  autoFocusSearch?: boolean;
  searchInputRef?: Ref<unknown>;
  searchTestID?: string;
  showSelectedCount?: boolean;
  showSelectedUsers?: boolean;
  showSelectedInvites?: boolean;
  testID?: string;
}

/** Finds people to share with: the service's users, and e-mail addresses or phone numbers typed in. */
export function SharePeoplePicker({
  docId,
  selectedUsers,
  selectedInvites,
  onUsersChange,
  onInvitesChange,
  excludeUserIds = [],
  placeholder,
  autoFocusSearch,
  searchInputRef,
  searchTestID = "SharePeoplePicker.Search",
  showSelectedCount = true,
  showSelectedUsers = true,
  showSelectedInvites = true,
  testID = "SharePeoplePicker",
}: SharePeoplePickerProps) {
  const [text, setText] = useState("");
  const searching = text.trim().length >= 2;
  const [limit, setLimit] = useState(CANDIDATE_LIMIT);
  const query = useQuery<{ shareCandidates?: { nodes?: CandidateUser[] | null; pageInfo?: { hasNextPage?: boolean | null } | null } | null }>(ShareCandidates, {
    variables: { docId: docId ?? null, search: searching ? text.trim() : "", offset: 0, limit },
    fetchPolicy: "cache-and-network",
  });
  const listed = query.data?.shareCandidates?.nodes ?? [];
  const chosenIds = new Set(selectedUsers.map((user) => user.id));
  const candidates = listed.filter((user) => !excludeUserIds.includes(user.id) && !chosenIds.has(user.id));
  const direct = freshDirectEntries(parseDirectEntries(text), {
    contacts: selectedInvites,
    shares: [],
    userEmails: listed.map((user) => user.email ?? "").filter(Boolean),
    userPhones: listed.map((user) => user.phoneNumber ?? "").filter(Boolean),
  });
  const toggleUser = (user: CandidateUser) => {
    if (chosenIds.has(user.id)) onUsersChange(selectedUsers.filter((chosen) => chosen.id !== user.id));
    else onUsersChange([...selectedUsers, { id: user.id, name: user.name, username: user.username, avatar: user.avatar, role: "VIEWER" }]);
  };
  const count = selectedUsers.length + selectedInvites.length;
  const nothing = candidates.length === 0 && direct.length === 0 && !query.loading;

  return (
    <YStack testID={testID} gap="$3">
      <TextField
        ref={searchInputRef as never}
        testID={searchTestID}
        autoFocus={autoFocusSearch}
        placeholder={placeholder ?? __("Search or add email/phone")}
        value={text}
        onChangeText={setText}
      />
      {showSelectedCount && count > 0 ? <SizableText size="$2">{__n("1 person selected", "%s people selected", count, count)}</SizableText> : null}
      {showSelectedUsers
        ? selectedUsers.map((user) => <PersonRow key={user.id} testID={`${testID}.Selected:${user.id}`} title={user.username || user.name || user.id} chosen onPress={() => toggleUser(user)} />)
        : null}
      {showSelectedInvites
        ? selectedInvites.map((contact) => (
            <PersonRow key={contact.id} testID={`${testID}.Selected:${contact.id}`} title={contact.displayName} subtitle={contact.subtitle ? __(contact.subtitle) : undefined} chosen onPress={() => onInvitesChange(selectedInvites.filter((chosen) => chosen.id !== contact.id))} />
          ))
        : null}
      {direct.length > 0 ? (
        <YStack gap="$2">
          <SizableText size="$3" fontWeight="600">
            {__("Add directly")}
          </SizableText>
          {direct.map((contact) => (
            <PersonRow key={contact.id} testID={`${testID}.Direct:${contact.id}`} title={contact.displayName} subtitle={contact.subtitle ? __(contact.subtitle) : undefined} onPress={() => onInvitesChange([...selectedInvites, contact])} />
          ))}
        </YStack>
      ) : null}
      {candidates.length > 0 ? (
        <YStack gap="$2">
          <SizableText size="$3" fontWeight="600">
            {searching ? __("On %s", PRODUCT.name) : __("People on %s", PRODUCT.name)}
          </SizableText>
          {candidates.map((user) => (
            <PersonRow key={user.id} testID={`${testID}.User:${user.id}`} title={user.username || user.name || user.id} subtitle={user.name && user.username ? user.name : undefined} onPress={() => toggleUser(user)} />
          ))}
          {query.data?.shareCandidates?.pageInfo?.hasNextPage ? (
            <Button size="$2" chromeless onPress={() => setLimit((current) => current + CANDIDATE_LIMIT)}>
              {__("More")}
            </Button>
          ) : null}
        </YStack>
      ) : null}
      {nothing ? (
        <YStack gap="$1" testID={`${testID}.Empty`}>
          <SizableText size="$3" fontWeight="600">
            {__("No people found")}
          </SizableText>
          <SizableText size="$2" color="$color10">
            {__("Try another search, email, or phone.")}
          </SizableText>
        </YStack>
      ) : null}
    </YStack>
  );
}

function PersonRow({ testID, title, subtitle, chosen = false, onPress }: { testID: string; title: string; subtitle?: string; chosen?: boolean; onPress: () => void }) {
  return (
    <XStack testID={testID} alignItems="center" justifyContent="space-between" gap="$2">
      <YStack flex={1} minWidth={0}>
        <SizableText size="$3" numberOfLines={1}>
          {title}
        </SizableText>
        {subtitle ? (
          <SizableText size="$2" color="$color10" numberOfLines={1}>
            {subtitle}
          </SizableText>
        ) : null}
      </YStack>
      <Button testID={`${testID}.Add`} size="$2" icon={chosen ? <Check size={14} /> : <Plus size={14} />} onPress={onPress}>
        {chosen ? __("Added") : __("Add")}
      </Button>
    </XStack>
  );
}
