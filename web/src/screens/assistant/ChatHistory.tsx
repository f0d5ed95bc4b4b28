"use client";

// The document's earlier chats: choose one to continue it, or delete it.
import { useMutation, useQuery, type Reference } from "@apollo/client";
import { Trash2 } from "lucide-react";
import { SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { Chats, DeleteChat } from "@/data/operations";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import type { ChatMessage } from "./chatModel";

export interface ChatRecord {
  id: string;
  title?: string | null;
  summary?: string | null;
  messages?: ChatMessage[] | null;
}

interface ChatsData {
  node?: { id: string; chats?: { nodes: ChatRecord[] } | null } | null;
}

export interface ChatHistoryProps {
  docId: string | null;
  signedIn: boolean;
  activeChatId: string | null;
  onChoose: (chat: ChatRecord) => void;
  onDeleted: (chatId: string) => void;
}

export function ChatHistory({ docId, signedIn, activeChatId, onChoose, onDeleted }: ChatHistoryProps) {
  const query = useQuery<ChatsData>(Chats, { variables: { docId: docId ?? "" }, skip: !docId || !signedIn, fetchPolicy: "cache-and-network" });
  const [deleteChat] = useMutation(DeleteChat, { awaitRefetchQueries: true });

  if (!docId || !signedIn) return <Notice text={__("Save the document to keep chat history")} />;
  const chats = query.data?.node?.chats?.nodes;
  if (!chats && query.loading) return <Notice text={__("Loading chats...")} busy />;
  if (!chats && query.error) return <Notice text={__("Unable to load chats")} />;
  if (!chats || chats.length === 0) return <Notice text={__("No saved chats yet")} />;

  const remove = (chat: ChatRecord) =>
    Alert.alert(__("Delete chat?"), __("This chat will be removed from the document."), [
      { text: __("No"), style: "cancel" },
      {
        text: __("Delete"),
        style: "destructive",
        onPress: () =>
          void deleteChat({
            variables: { input: [{ id: chat.id }] },
            update: (cache) => {
              const listOwner = cache.identify({ __typename: "Doc", id: docId });
              cache.modify({
                id: listOwner,
                fields: {
                  chats: (existing, { readField }) => {
                    const list = existing as { nodes?: readonly Reference[] } | undefined;
                    return { ...list, nodes: (list?.nodes ?? []).filter((node) => readField("id", node) !== chat.id) };
                  },
                },
              });
              cache.evict({ id: cache.identify({ __typename: "Chat", id: chat.id }) });
              cache.gc();
            },
          }).then(
            () => onDeleted(chat.id),
            () => undefined,
          ),
      },
    ]);

  return (
    <YStack testID="AIAssistant.History" gap="$1">
      {chats.map((chat) => (
        <XStack
          key={chat.id}
          testID="AIAssistant.History.Chat"
          alignItems="center"
          gap="$2"
          paddingHorizontal="$2"
          paddingVertical="$1.5"
          borderRadius="$3"
          backgroundColor={chat.id === activeChatId ? "$color4" : undefined}
          hoverStyle={{ backgroundColor: "$color3" }}
          cursor="pointer"
          onPress={() => onChoose(chat)}
        >
          <SizableText flex={1} size="$3" numberOfLines={1}>
            {chat.title || chat.summary || __("Assistant chat")}
          </SizableText>
          <Button
            testID="AIAssistant.History.Delete"
            size="$2"
            circular
            chromeless
            aria-label={__("Delete chat")}
            icon={<Trash2 size={14} />}
            onPress={(event) => {
              event.stopPropagation();
              remove(chat);
            }}
          />
        </XStack>
      ))}
    </YStack>
  );
}

function Notice({ text, busy = false }: { text: string; busy?: boolean }) {
  return (
    <XStack testID="AIAssistant.History.Notice" gap="$2" alignItems="center" padding="$3">
      {busy ? <Spinner size="small" /> : null}
      <SizableText size="$3" color="$color10">
        {text}
      </SizableText>
    </XStack>
  );
}
