"use client";

// The writing assistant in the doc editor's side panel: a chat whose answers propose new text for the page.
import { History, SquarePen } from "lucide-react";
import { forwardRef, useEffect, useImperativeHandle, useRef, useState, type DragEvent, type ClipboardEvent } from "react";
import { ScrollView, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { readPastedFiles } from "@/data";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { AssistantComposer } from "./AssistantComposer";
import { AssistantMessage, ComponentChip } from "./AssistantMessage";
import { ChatHistory } from "./ChatHistory";
import { hasContent, isUserMessage, type ChatMessage, type Proposal } from "./chatModel";
import { ideasFor, VISIBLE_IDEAS } from "./ideas";
import { revealDistance } from "./listScroll";
import { useAssistantUsage } from "./useAssistantUsage";
import { useAttachments } from "./useAttachments";
import { useChatSession } from "./useChatSession";

export interface AIAssistantProps {
  docId: string | null;
  projectId: string | null;
  currentContentRef: { readonly current: string | null };
  isActive: boolean;
  showHistoryHeader?: boolean;
  onChange?: (proposal: Proposal) => void;
  onViewContent?: (proposal: { content: string; name?: string; previousContent: string | null; deltas: Proposal["deltas"] }) => void;
  onAssistantPromptStart?: () => void | Promise<unknown>;
  onChatMessagesChange?: (messages: ChatMessage[], meta: { activeChatId: string | null }) => Promise<{ id: string | null } | null | undefined>;
  onChatListOpenChange?: (open: boolean) => void;
  onGenerationStateChange?: (generating: boolean) => void;
}

export interface AIAssistantHandle {
  getPendingChatMessages(): ChatMessage[];
  toggleChatList(): void;
}

const SCROLL_DELAY_MS = 100;

function scrollParent(node: HTMLElement): HTMLElement | null {
  for (let parent = node.parentElement; parent; parent = parent.parentElement) {
    if (/(auto|scroll)/.test(getComputedStyle(parent).overflowY)) return parent;
  }
  return null;
}

export const AIAssistant = forwardRef<AIAssistantHandle, AIAssistantProps>(function AIAssistant(props, ref) {
  const { docId, currentContentRef, isActive, showHistoryHeader = true, onViewContent, onChatListOpenChange } = props;
  const usage = useAssistantUsage();
  const attachments = useAttachments();
  const session = useChatSession({ ...props, onSpend: usage.spendOne });
  const [prompt, setPrompt] = useState("");
  const [components, setComponents] = useState<string[]>([]);
  const [editingId, setEditingId] = useState<string | null>(null);
  const [historyOpen, setHistoryOpen] = useState(false);
  const [allIdeas, setAllIdeas] = useState(false);
  const [dragging, setDragging] = useState(false);
  const [hasText, setHasText] = useState(false);
  const messageNodes = useRef(new Map<string, HTMLElement>());
  const { messages, generating } = session;

  useEffect(() => setHasText((currentContentRef.current ?? "") !== ""), [currentContentRef, messages, isActive]);

  const openHistory = (open: boolean) => {
    setHistoryOpen(open);
    onChatListOpenChange?.(open);
  };
  const clearComposer = () => {
    setPrompt("");
    setComponents([]);
    attachments.clear();
    setEditingId(null);
  };
  const clearPanel = () => {
    session.clear();
    clearComposer();
  };

  useImperativeHandle(ref, () => ({ getPendingChatMessages: session.pendingMessages, toggleChatList: () => openHistory(!historyOpen) }));

  const send = async () => {
    const sent = await session.send({ prompt, components, attachments: attachments.ready, editingId });
    if (sent) clearComposer();
  };
  const answer = (text: string) => {
    session.answerQuestion(text, { components, attachments: attachments.ready });
    setPrompt("");
  };

  // When a new answer starts, its question is brought to the top of the list; when it ends, the list follows it
  // down so that its actions are in sight, never past its question.
  const lastUser = [...messages].reverse().find(isUserMessage)?.id;
  const lastMessage = messages[messages.length - 1]?.id;
  useEffect(() => {
    if (!lastUser || !generating) return;
    const timer = setTimeout(() => messageNodes.current.get(lastUser)?.scrollIntoView?.({ block: "start", behavior: "smooth" }), SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [lastUser, generating]);
  useEffect(() => {
    if (generating || !lastUser || !lastMessage || lastMessage === lastUser) return;
    const question = messageNodes.current.get(lastUser);
    const answer = messageNodes.current.get(lastMessage);
    const list = answer && scrollParent(answer);
    if (!question || !answer || !list) return;
    list.scrollTop += revealDistance(list.getBoundingClientRect(), question.getBoundingClientRect(), answer.getBoundingClientRect());
  }, [generating, lastUser, lastMessage]);

  const editing = editingId !== null;
  const editedAt = editing ? messages.findIndex((message) => message.id === editingId) : -1;
  const changing = hasText || editing;
  const placeholder = editing ? __("Edit your message") : changing ? __("Change this page...") : __("What do you want to create?");
  const canSend = !generating && (prompt.trim() !== "" || attachments.ready.length > 0) && !attachments.uploading;
  const lastWithQuestions = [...messages].reverse().find((message) => (message.questions?.length ?? 0) > 0)?.id;
  const lastContentId = [...messages].reverse().find((message) => !isUserMessage(message) && hasContent(message))?.id;
  const ideas = ideasFor(hasText);

  const dropFiles = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    setDragging(false);
    attachments.add(Array.from(event.dataTransfer?.files ?? []));
  };
  const pasteFiles = (event: ClipboardEvent<HTMLDivElement>) => {
    const files = readPastedFiles(event.clipboardData, navigator.clipboard);
    if (!files) return;
    event.preventDefault();
    void files.then((found) => {
      if (found.length > 0) attachments.add(found);
    });
  };

  return (
    <div
      data-testid="AIAssistant"
      style={{ display: "flex", flexDirection: "column", flex: 1, minHeight: 0, position: "relative" }}
      onDragOver={(event) => {
        if (!event.dataTransfer?.types.includes("Files")) return;
        event.preventDefault();
        setDragging(true);
      }}
      onDragLeave={() => setDragging(false)}
      onDrop={dropFiles}
      onPaste={pasteFiles}
    >
      {showHistoryHeader ? (
        <XStack alignItems="center" justifyContent="space-between" paddingHorizontal="$2" paddingVertical="$1.5">
          <Button testID="AIAssistant.History.Toggle" size="$2" chromeless icon={<History size={14} />} aria-pressed={historyOpen} onPress={() => openHistory(!historyOpen)}>
            {__("Chat history")}
          </Button>
          <Button
            testID="AIAssistant.History.NewChat"
            size="$2"
            chromeless
            icon={<SquarePen size={14} />}
            disabled={messages.length === 0}
            opacity={messages.length === 0 ? 0.5 : 1}
            onPress={() =>
              Alert.alert(__("Start new chat?"), __("This will clear the current chat and start a new one."), [
                { text: __("No"), style: "cancel" },
                {
                  text: __("New chat"),
                  onPress: () => {
                    session.keepNow();
                    clearPanel();
                  },
                },
              ])
            }
          >
            {__("New chat")}
          </Button>
        </XStack>
      ) : null}
      {historyOpen ? (
        <ScrollView flex={1}>
          <ChatHistory
            docId={docId}
            signedIn={usage.signedIn}
            activeChatId={session.activeChatId}
            onChoose={(chat) => {
              clearComposer();
              session.load(chat.id, chat.messages ?? []);
              openHistory(false);
            }}
            onDeleted={(chatId) => {
              if (chatId === session.activeChatId) clearPanel();
            }}
          />
        </ScrollView>
      ) : (
        <ScrollView flex={1} contentContainerStyle={{ padding: 12, gap: 12 }}>
          {messages.length === 0 ? (
            <YStack gap="$3" testID="AIAssistant.Empty">
              <YStack gap="$1">
                <SizableText size="$6" fontWeight="700">
                  {changing ? __("How should I help?") : __("How can I help?")}
                </SizableText>
                <SizableText size="$3" color="$color10">
                  {changing ? __("Choose a starting point or describe the change below.") : __("Here are some ideas")}
                </SizableText>
              </YStack>
              <YStack gap="$2">
                {(allIdeas ? ideas : ideas.slice(0, VISIBLE_IDEAS)).map((idea) => (
                  <YStack
                    key={idea.name}
                    testID="AIAssistant.Idea"
                    gap="$1.5"
                    padding="$2.5"
                    borderRadius="$4"
                    borderWidth={1}
                    borderColor="$borderColor"
                    cursor="pointer"
                    hoverStyle={{ backgroundColor: "$color2" }}
                    onPress={() => {
                      setPrompt(idea.name);
                      setComponents(idea.components);
                    }}
                  >
                    <SizableText size="$3" fontWeight="600">
                      {idea.name}
                    </SizableText>
                    {idea.components.length > 0 ? (
                      <XStack flexWrap="wrap" gap="$1">
                        {idea.components.map((name) => (
                          <ComponentChip key={name} name={name} />
                        ))}
                      </XStack>
                    ) : null}
                  </YStack>
                ))}
                {!allIdeas && ideas.length > VISIBLE_IDEAS ? (
                  <Button testID="AIAssistant.MoreIdeas" size="$2" chromeless alignSelf="flex-start" onPress={() => setAllIdeas(true)}>
                    {__("More ideas")}
                  </Button>
                ) : null}
              </YStack>
            </YStack>
          ) : (
            messages.map((message, index) => (
              <div key={message.id} ref={(node) => void (node ? messageNodes.current.set(message.id, node) : messageNodes.current.delete(message.id))}>
                <AssistantMessage
                  message={message}
                  streaming={generating && index === messages.length - 1}
                  superseded={hasContent(message) && message.id !== lastContentId}
                  faded={editedAt >= 0 && index >= editedAt}
                  followupActive={message.id === lastWithQuestions}
                  generating={generating}
                  onEdit={
                    isUserMessage(message)
                      ? () => {
                          setEditingId(message.id);
                          setPrompt(message.prompt ?? "");
                          setComponents(message.components ?? []);
                        }
                      : undefined
                  }
                  onView={() =>
                    onViewContent?.({
                      content: message.mdxContent ?? "",
                      ...(message.docName !== undefined ? { name: message.docName } : {}),
                      previousContent: message.previousMDXContent ?? null,
                      deltas: message.deltas ?? null,
                    })
                  }
                  onAnswer={answer}
                  onMove={session.moveQuestion}
                />
              </div>
            ))
          )}
        </ScrollView>
      )}
      {editing ? (
        <XStack testID="AIAssistant.EditingBanner" alignItems="center" justifyContent="space-between" gap="$2" marginHorizontal="$2" padding="$2" borderRadius="$3" backgroundColor="$yellow3">
          <SizableText size="$2" flex={1}>
            {__("Editing message - subsequent messages will be deleted")}
          </SizableText>
          <Button size="$2" chromeless onPress={clearComposer}>
            {__("Cancel")}
          </Button>
        </XStack>
      ) : null}
      <YStack padding="$2">
        <AssistantComposer
          prompt={prompt}
          onPromptChange={setPrompt}
          placeholder={placeholder}
          editable={isActive}
          components={components}
          onComponentsChange={setComponents}
          attachments={attachments.items}
          sheets={attachments.sheets}
          onChooseFiles={attachments.choose}
          onRemoveAttachment={attachments.remove}
          generating={generating}
          canSend={canSend}
          onSend={() => void send()}
          onStop={session.stop}
          credits={usage.tier === "personal" ? { remaining: usage.dailyRemaining, signedIn: usage.signedIn } : null}
        />
      </YStack>
      {dragging ? (
        <YStack testID="AIAssistant.DropOverlay" position="absolute" inset={0} alignItems="center" justifyContent="center" backgroundColor="$color2" opacity={0.92} pointerEvents="none">
          <SizableText size="$5" fontWeight="600">
            {__("Drop files to attach")}
          </SizableText>
        </YStack>
      ) : null}
    </div>
  );
});
