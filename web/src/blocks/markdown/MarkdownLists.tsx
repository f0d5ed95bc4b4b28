"use client";

import { createContext, isValidElement, useContext, useRef, useState, type ReactNode } from "react";
import { Checkbox, Text, View, XStack, YStack } from "tamagui";
import { Check } from "lucide-react";
import { declareMarkdownType, hasBlockContent } from "./blockContent";
import { DEFAULT_MARKDOWN_COMPONENT_STYLES, LIST_ITEM_LINE_HEIGHT, useMarkdownElementStyle } from "./markdownStyles";
import { InsideListItemContext } from "./MarkdownParagraph";
import { plainText } from "./plainText";
import { MarkdownText, textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

type ListStyle = "ordered" | "unordered";

interface ListPosition {
  style: ListStyle;
  depth: number;
}

const ListContext = createContext<ListPosition | null>(null);

interface ItemPosition {
  style: ListStyle;
  depth: number;
  number: number;
}

const ItemContext = createContext<ItemPosition | null>(null);

const MARKER_WIDTH: Record<ListStyle, number> = { unordered: 18, ordered: 28 };
const MARKER_SIZE = 6;

function UnorderedMarker({ depth }: { depth: number }) {
  const shape = depth % 3;
  return (
    <View
      testID={`markdown-list-marker-${["disc", "circle", "square"][shape]}`}
      width={MARKER_SIZE}
      height={MARKER_SIZE}
      borderRadius={shape === 2 ? 0 : MARKER_SIZE / 2}
      borderWidth={shape === 1 ? 1 : 0}
      borderColor="$color"
      backgroundColor={shape === 1 ? "transparent" : "$color"}
    />
  );
}

function ListMarker({ position }: { position: ItemPosition }) {
  return (
    <XStack
      width={MARKER_WIDTH[position.style]}
      height={LIST_ITEM_LINE_HEIGHT}
      paddingRight={8}
      alignItems="center"
      justifyContent={position.style === "ordered" ? "flex-end" : "center"}
      flexShrink={0}
    >
      {position.style === "ordered" ? <Text fontSize="$5">{`${position.number}.`}</Text> : <UnorderedMarker depth={position.depth} />}
    </XStack>
  );
}

function MarkdownList({ style, start, children }: { style: ListStyle; start?: number; children?: ReactNode }) {
  const outer = useContext(ListContext);
  const inListItem = useContext(InsideListItemContext);
  const element = style === "ordered" ? "ol" : "ul";
  const override = useMarkdownElementStyle(element);
  const depth = outer && outer.style === style ? outer.depth + 1 : 0;
  const first = style === "ordered" && typeof start === "number" && Number.isFinite(start) ? start : 1;
  const items = withoutLayoutWhiteSpace(children);
  const { margin, ...listStyle } = DEFAULT_MARKDOWN_COMPONENT_STYLES[element];
  return (
    <ListContext.Provider value={{ style, depth }}>
      <YStack render={element} margin={margin} {...listStyle} {...(inListItem ? { paddingTop: 0, paddingBottom: 0 } : {})} {...override}>
        {items.map((item, index) => (
          <ItemContext.Provider key={isValidElement(item) && item.key !== null ? item.key : index} value={{ style, depth, number: first + index }}>
            {item}
          </ItemContext.Provider>
        ))}
      </YStack>
    </ListContext.Provider>
  );
}

export function MarkdownUnorderedList({ children }: { children?: ReactNode }) {
  return <MarkdownList style="unordered">{children}</MarkdownList>;
}
declareMarkdownType(MarkdownUnorderedList, "ul", "MarkdownUnorderedList");

export function MarkdownOrderedList({ start, children }: { start?: number; children?: ReactNode }) {
  return (
    <MarkdownList style="ordered" start={start}>
      {children}
    </MarkdownList>
  );
}
declareMarkdownType(MarkdownOrderedList, "ol", "MarkdownOrderedList");

/** How a task-list tick is stored; the document's answer layer provides it, else ticks stay in the view. */
export interface TaskListStore {
  initialChecked(taskKey: string, markdownChecked: boolean): boolean;
  save(taskKey: string, checked: boolean, label: string | null): Promise<void>;
}

export const TaskListStoreContext = createContext<TaskListStore | null>(null);

// Task items are numbered per view in the order they first render.
const TaskCounterContext = createContext<{ next: () => number } | null>(null);

export function TaskListCounterProvider({ children }: { children: ReactNode }) {
  const counter = useRef(0);
  const [value] = useState(() => ({ next: () => ++counter.current }));
  return <TaskCounterContext.Provider value={value}>{children}</TaskCounterContext.Provider>;
}

function TaskCheckbox({ markdownChecked, label }: { markdownChecked: boolean; label: string }) {
  const counter = useContext(TaskCounterContext);
  const store = useContext(TaskListStoreContext);
  const fallbackPosition = useRef(0);
  const [position] = useState(() => counter?.next() ?? ++fallbackPosition.current);
  const taskKey = `task-list-item-${position}`;
  const [checked, setChecked] = useState(() => store?.initialChecked(taskKey, markdownChecked) ?? markdownChecked);
  const [saving, setSaving] = useState(false);
  const toggle = (next: boolean) => {
    const previous = checked;
    setChecked(next);
    if (!store) return;
    setSaving(true);
    store
      .save(taskKey, next, label || null)
      .catch(() => setChecked(previous))
      .finally(() => setSaving(false));
  };
  return (
    <XStack width={MARKER_WIDTH.unordered + 8} height={LIST_ITEM_LINE_HEIGHT} alignItems="center" flexShrink={0}>
      <Checkbox
        testID={`task-list-checkbox-${taskKey}`}
        size="$3"
        checked={checked}
        disabled={saving}
        aria-label={label}
        onCheckedChange={(state) => toggle(state === true)}
      >
        <Checkbox.Indicator>
          <Check size={12} />
        </Checkbox.Indicator>
      </Checkbox>
    </XStack>
  );
}

function taskCheckboxOf(items: ReactNode[]): { checked: boolean; rest: ReactNode[] } | null {
  const index = items.findIndex((item) => isValidElement<{ type?: string }>(item) && item.props.type === "checkbox");
  if (index < 0) return null;
  const box = items[index] as { props: { checked?: boolean } };
  return { checked: box.props.checked === true, rest: items.filter((_, at) => at !== index) };
}

export function MarkdownListItem({ className, children }: { className?: string; children?: ReactNode }) {
  const position = useContext(ItemContext) ?? { style: "unordered" as const, depth: 0, number: 1 };
  const override = useMarkdownElementStyle("li");
  const items = withoutLayoutWhiteSpace(children);
  const task = className?.split(" ").includes("task-list-item") ? taskCheckboxOf(items) : null;
  const content = task ? task.rest : items;
  const { lineHeight, margin, ...itemStyle } = DEFAULT_MARKDOWN_COMPONENT_STYLES.li;
  const body = hasBlockContent(content) ? (
    <YStack flex={1}>{textRunsOf(content)}</YStack>
  ) : (
    <MarkdownText flex={1} lineHeight={lineHeight}>
      {content}
    </MarkdownText>
  );
  return (
    <InsideListItemContext.Provider value={true}>
      <XStack render="li" margin={margin} {...itemStyle} {...override}>
        {task ? <TaskCheckbox markdownChecked={task.checked} label={plainText(task.rest).trim()} /> : <ListMarker position={position} />}
        {body}
      </XStack>
    </InsideListItemContext.Provider>
  );
}
declareMarkdownType(MarkdownListItem, "li", "MarkdownListItem");

/** A checkbox outside a task item shows its state; other input types show what they would have been. */
export function MarkdownInput({ type, checked }: { type?: string; checked?: boolean }) {
  if (type === "checkbox") {
    return (
      <Checkbox size="$3" checked={checked === true} disabled>
        <Checkbox.Indicator>
          <Check size={12} />
        </Checkbox.Indicator>
      </Checkbox>
    );
  }
  return <MarkdownText>{`[input type=${JSON.stringify(type ?? "")}]`}</MarkdownText>;
}
declareMarkdownType(MarkdownInput, "input", "MarkdownInput");

