"use client";

import { useQuery } from "@apollo/client";
import { FileText, Folder, Bookmark, Plus, Search, X, type LucideIcon } from "lucide-react";
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import { Button, Input, Paragraph, SizableText, Spinner, XStack, YStack } from "tamagui";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { __ } from "@/i18n/localisation";
import { docHref } from "@/app-shell/layout/docLinks";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { useRouter } from "@/routing/useRouter";
import { isApplePlatform, modifierDigit, modifierHint } from "@/app-shell/titlebar/shortcuts";
import { DocAvatar } from "@/documents/artwork/DocAvatar";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import {
  canChoose,
  highlightParts,
  itemLabel,
  searchItems,
  searchRequest,
  shortcutActions,
  stepActive,
  type SearchItem,
  type SearchScope,
} from "./searchModel";

export const SEARCH_INPUT_ID = "document-search-input";
const SEARCH_RESULTS_ID = "document-search-results";
const SEARCH_DEBOUNCE_MS = 250;
const OPENING_ANIMATION_MS = 150;

export interface DocumentSearchValue {
  available: boolean;
  openSearch: ((options?: { scope?: string }) => void) | null;
}

const DocumentSearchContext = createContext<DocumentSearchValue>({ available: false, openSearch: null });

/** The quick-open dialog of the nearest layout; outside one, it is not available. */
export function useDocumentSearch(): DocumentSearchValue {
  return useContext(DocumentSearchContext);
}

export interface DocumentSearchProps {
  children?: ReactNode;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
}

/** Provides the document search to everything inside it and draws its dialog. */
export function DocumentSearch({ children, open: openProp, onOpenChange }: DocumentSearchProps) {
  const [ownOpen, setOwnOpen] = useState(false);
  const open = openProp ?? ownOpen;
  const [scope, setScope] = useState<SearchScope>("library");
  const [typed, setTyped] = useState("");
  const [query, setQuery] = useState("");
  const opener = useRef<HTMLElement | null>(null);
  const focusMoves = useRef<{ frame?: number; timer?: ReturnType<typeof setTimeout> }>({});
  const openRef = useRef(open);
  openRef.current = open;

  const setOpen = useCallback(
    (next: boolean) => {
      setOwnOpen(next);
      onOpenChange?.(next);
    },
    [onOpenChange],
  );

  const cancelFocusMoves = useCallback(() => {
    if (focusMoves.current.frame !== undefined) cancelAnimationFrame(focusMoves.current.frame);
    clearTimeout(focusMoves.current.timer);
    focusMoves.current = {};
  }, []);
  // A search closed by leaving the screen moves the focus nowhere.
  useEffect(() => cancelFocusMoves, [cancelFocusMoves]);

  const openSearch = useCallback(
    (options?: { scope?: string }) => {
      setScope(options?.scope === "public" ? "public" : "library");
      if (!openRef.current) opener.current = document.activeElement as HTMLElement | null;
      setOpen(true);
      cancelFocusMoves();
      const focusInput = () => document.getElementById(SEARCH_INPUT_ID)?.focus();
      focusMoves.current.frame = requestAnimationFrame(focusInput);
      focusMoves.current.timer = setTimeout(focusInput, OPENING_ANIMATION_MS);
    },
    [setOpen, cancelFocusMoves],
  );

  const close = useCallback(
    (byChoice = false) => {
      cancelFocusMoves();
      setOpen(false);
      setTyped("");
      setQuery("");
      const back = opener.current;
      opener.current = null;
      if (!byChoice && back) requestAnimationFrame(() => back.focus?.());
    },
    [setOpen, cancelFocusMoves],
  );

  // The typed text becomes the query once typing pauses; clearing it takes effect at once.
  useEffect(() => {
    if (!open) return;
    const text = typed.trim();
    if (text === "") {
      setQuery("");
      return;
    }
    const timer = setTimeout(() => setQuery(text), SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [typed, open]);

  const value = useMemo<DocumentSearchValue>(() => ({ available: true, openSearch }), [openSearch]);

  return (
    <DocumentSearchContext.Provider value={value}>
      {children}
      <ModalDialog
        open={open}
        onOpenChange={(next) => {
          if (!next) close();
        }}
        showHeader={false}
        anchor="top"
        adapt
        title={__("Search docs")}
        description={__("Search documents available in your current workspace.")}
        contentProps={{
          padding: 0,
          gap: 0,
          overflow: "hidden",
          width: "90%",
          maxWidth: 700,
          maxHeight: "min(720px, 80vh)" as never,
          // The input takes the focus on opening; closing gives it back (or not) itself.
          onOpenAutoFocus: (event: Event) => {
            event.preventDefault();
            document.getElementById(SEARCH_INPUT_ID)?.focus();
          },
          onCloseAutoFocus: (event: Event) => event.preventDefault(),
        } as never}
      >
        {open ? (
          <SearchPanel
            scope={scope}
            typed={typed}
            query={query}
            onType={setTyped}
            onSubmit={() => setQuery(typed.trim())}
            onClose={() => close()}
            onChosen={() => close(true)}
          />
        ) : null}
      </ModalDialog>
    </DocumentSearchContext.Provider>
  );
}

interface SearchPanelProps {
  scope: SearchScope;
  typed: string;
  query: string;
  onType: (text: string) => void;
  onSubmit: () => void;
  onClose: () => void;
  onChosen: () => void;
}

const actionIcons: Record<SearchItem["icon"], LucideIcon> = {
  document: FileText,
  "new-doc": Plus,
  docs: FileText,
  projects: Folder,
  saved: Bookmark,
};

function SearchPanel({ scope, typed, query, onType, onSubmit, onClose, onChosen }: SearchPanelProps) {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const router = useRouter();
  const request = searchRequest(scope, signedIn, organization, query);
  const result = useQuery(request.query, { variables: request.variables, fetchPolicy: "cache-and-network", skip: !ready });
  const docs = request.nodes(result.data);
  const actions = scope === "library" ? shortcutActions(signedIn, organization) : [];
  const items = searchItems(docs, query, scope, actions);
  const documents = items.filter((item) => item.kind === "document");
  const pending = typed.trim() !== query;
  const loading = pending || result.loading || !ready;
  const [active, setActive] = useState(0);
  const keys = items.map((item) => item.key).join("\n");
  useEffect(() => setActive(0), [query, keys]);

  const choose = (item: SearchItem | undefined) => {
    if (!item) return;
    onChosen();
    const target = item.kind === "document" && item.doc ? docHref(item.doc) : item.href;
    if (target !== undefined) void router.push(target);
  };
  const chooseRef = useRef(choose);
  chooseRef.current = choose;
  const documentsRef = useRef(documents);
  documentsRef.current = documents;

  // Control or Command with a digit opens that document result, wherever the focus is.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      const digit = modifierDigit(event);
      if (digit === null) return;
      event.preventDefault();
      const item = documentsRef.current[digit - 1];
      if (item) chooseRef.current(item);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setActive((index) => stepActive(index, event.key === "ArrowDown" ? 1 : -1, items.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      if (canChoose(typed, query, loading)) choose(items[active]);
    } else if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };

  const listLabel = query ? __("Documents") : __("Recent docs");
  const activeItem = items[active];
  const apple = isApplePlatform();

  return (
    <YStack>
      <XStack alignItems="center" gap="$2" paddingHorizontal="$4" borderBottomWidth={1} borderColor="$borderColor">
        <Search size={18} />
        <Input
          id={SEARCH_INPUT_ID}
          testID="DocumentSearch.Input"
          unstyled
          flex={1}
          height={52}
          fontSize="$5"
          value={typed}
          placeholder={scope === "public" ? __("Search public docs") : __("Search your library")}
          autoCapitalize="none"
          autoCorrect={false}
          role="combobox"
          aria-expanded
          aria-controls={SEARCH_RESULTS_ID}
          aria-activedescendant={activeItem ? `DocumentSearch.Item:${activeItem.key}` : undefined}
          onChangeText={onType}
          onKeyDown={onKeyDown as never}
          onSubmitEditing={onSubmit}
        />
        {typed ? (
          <Button size="$2" chromeless circular aria-label={__("Clear search")} icon={<X size={14} />} onPress={() => onType("")} />
        ) : null}
        <Button size="$2" chromeless circular aria-label={__("Close search")} icon={<X size={16} />} onPress={onClose} />
      </XStack>
      <SizableText size="$2" color="$color10" paddingHorizontal="$4" paddingTop="$3">
        {scope === "public" ? __("Public docs") : __("Your library")}
      </SizableText>
      <YStack maxHeight={620} overflow="scroll" paddingBottom="$2">
        {loading ? (
          <XStack testID="DocumentSearch.Loading" alignItems="center" gap="$2" padding="$4">
            <Spinner size="small" />
            <Paragraph color="$color10">{typed.trim() ? __("Searching documents…") : __("Loading recent docs…")}</Paragraph>
          </XStack>
        ) : result.error ? (
          <YStack testID="DocumentSearch.Error" alignItems="flex-start" gap="$2" padding="$4">
            <Paragraph>{__("Documents could not be loaded.")}</Paragraph>
            <Button size="$3" onPress={() => void result.refetch().catch(() => {})}>
              {__("Try again")}
            </Button>
          </YStack>
        ) : null}
        <YStack id={SEARCH_RESULTS_ID} {...({ role: "listbox" } as object)} aria-label={listLabel}>
          {!loading && documents.length > 0 ? <Heading>{listLabel}</Heading> : null}
          {!loading
            ? documents.map((item, index) => (
                <SearchRow
                  key={item.key}
                  item={item}
                  query={query}
                  active={items[active]?.key === item.key}
                  badge={index < 9 ? { number: index + 1, apple } : undefined}
                  onActivate={() => setActive(items.indexOf(item))}
                  onChoose={() => choose(item)}
                />
              ))
            : null}
          {!loading && !result.error && query && documents.length === 0 ? (
            <YStack testID="DocumentSearch.Empty" padding="$4" gap="$1">
              <SizableText fontWeight="600">{__("No documents found")}</SizableText>
              <Paragraph color="$color10">{__("Try a different title or summary.")}</Paragraph>
            </YStack>
          ) : null}
          {!loading && !query && actions.length > 0 ? (
            <>
              <Heading>{__("Shortcuts")}</Heading>
              {actions.map((item) => (
                <SearchRow
                  key={item.key}
                  item={item}
                  query=""
                  active={items[active]?.key === item.key}
                  onActivate={() => setActive(items.indexOf(item))}
                  onChoose={() => choose(item)}
                />
              ))}
            </>
          ) : null}
        </YStack>
      </YStack>
    </YStack>
  );
}

function Heading({ children }: { children: ReactNode }) {
  return (
    <SizableText size="$2" fontWeight="600" color="$color10" paddingHorizontal="$4" paddingTop="$3" paddingBottom="$1">
      {children}
    </SizableText>
  );
}

function Highlighted({ text, query }: { text: string; query: string }) {
  return (
    <>
      {highlightParts(text, query).map((part, index) =>
        part.highlighted ? (
          <span key={index} style={{ backgroundColor: "var(--yellow5)" }}>
            {part.text}
          </span>
        ) : (
          part.text
        ),
      )}
    </>
  );
}

interface SearchRowProps {
  item: SearchItem;
  query: string;
  active: boolean;
  badge?: { number: number; apple: boolean };
  onActivate: () => void;
  onChoose: () => void;
}

function SearchRow({ item, query, active, badge, onActivate, onChoose }: SearchRowProps) {
  const Icon = actionIcons[item.icon];
  return (
    <XStack
      id={`DocumentSearch.Item:${item.key}`}
      testID={`DocumentSearch.Item:${item.key}`}
      role="option"
      aria-selected={active}
      aria-label={itemLabel(item)}
      tabIndex={-1}
      height={item.summary ? 64 : 52}
      alignItems="center"
      gap="$3"
      paddingHorizontal="$4"
      cursor="pointer"
      backgroundColor={active ? "$color4" : undefined}
      onMouseEnter={onActivate}
      onFocus={onActivate}
      onPress={onChoose}
    >
      {item.doc?.avatar ? (
        <DocAvatar doc={{ avatar: item.doc.avatar, name: item.title }} size={32} />
      ) : (
        <Icon size={20} />
      )}
      <YStack flex={1} minWidth={0}>
        <SizableText size="$4" fontWeight="500" numberOfLines={1}>
          <Highlighted text={item.title} query={query} />
        </SizableText>
        {item.summary ? (
          <SizableText size="$3" color="$color10" numberOfLines={1}>
            <Highlighted text={item.summary} query={query} />
          </SizableText>
        ) : null}
      </YStack>
      {item.context ? (
        <SizableText size="$2" color="$color10" numberOfLines={1} maxWidth={160}>
          {item.context}
        </SizableText>
      ) : null}
      {badge ? (
        <SizableText testID={`DocumentSearch.Shortcut:${badge.number}`} size="$1" color="$color10">
          {modifierHint(String(badge.number), badge.apple)}
        </SizableText>
      ) : null}
    </XStack>
  );
}
