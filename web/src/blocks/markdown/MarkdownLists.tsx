"use client";

import { cloneElement, createContext, isValidElement, useContext, useRef, useState, type ReactNode } from "react";
import { XStack, YStack } from "tamagui";
import { Check } from "lucide-react";
import { declareMarkdownType, hasBlockContent } from "./blockContent";
import {
  DEFAULT_MARKDOWN_COMPONENT_STYLES,
  isDefaultStyle,
  plainElementStyle,
  useMarkdownElementStyle,
} from "./markdownStyles";
import { InsideListItemContext } from "./MarkdownParagraph";
import { plainText } from "./plainText";
import { useTaskTicks } from "./taskTicks";
import { LaidOutText, MarkdownText, textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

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

const DOT_SHAPES = ["disc", "circle", "square"] as const;

function UnorderedMarker({ depth }: { depth: number }) {
  const shape = DOT_SHAPES[depth % 3];
  return <div data-testid={`markdown-list-marker-${shape}`} className={`is_View markdown-list-dot markdown-list-dot-${shape}`} />;
}

function ListMarker({ position }: { position: ItemPosition }) {
  return (
    <div className={`is_View markdown-list-marker markdown-list-marker-${position.style}`}>
      {plainElementStyle}
      {position.style === "ordered" ? <LaidOutText>{`${position.number}.`}</LaidOutText> : <UnorderedMarker depth={position.depth} />}
    </div>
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
  const rows = items.map((item, index) => (
    <ItemContext.Provider key={isValidElement(item) && item.key !== null ? item.key : index} value={{ style, depth, number: first + index }}>
      {item}
    </ItemContext.Provider>
  ));
  const Element = element;
  return (
    <ListContext.Provider value={{ style, depth }}>
      {isDefaultStyle(override) ? (
        <Element className={`is_View markdown-${element}${inListItem ? " markdown-list-nested" : ""}`}>
          {plainElementStyle}
          {rows}
        </Element>
      ) : (
        <YStack render={element} margin={margin} {...listStyle} {...(inListItem ? { paddingTop: 0, paddingBottom: 0 } : {})} {...override}>
          {rows}
        </YStack>
      )}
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

const TASK_ITEM_CLASS = "task-list-item";

const isTaskItem = (props: { className?: unknown }) =>
  typeof props.className === "string" && props.className.split(" ").includes(TASK_ITEM_CLASS);

/**
 * Numbers the task items of a rendered document in document order (1-based) as their `taskPosition`, so that
 * a tick keeps its key across reloads whatever order the blocks mount in.
 */
export function numberTaskItems(content: ReactNode[]): ReactNode[] {
  let position = 0;
  const visit = (node: ReactNode): ReactNode => {
    if (Array.isArray(node)) {
      const visited = node.map(visit);
      return visited.some((child, index) => child !== node[index]) ? visited : node;
    }
    if (!isValidElement<{ className?: unknown; children?: ReactNode }>(node)) return node;
    const isTask = node.type === MarkdownListItem && isTaskItem(node.props) && taskCheckboxOf(withoutLayoutWhiteSpace(node.props.children)) !== null;
    const task = isTask ? { taskPosition: ++position } : null;
    const children = node.props.children;
    const visited = children === undefined ? children : visit(children);
    if (!task && visited === children) return node;
    return cloneElement(node, { ...task, ...(visited === children ? {} : { children: visited }) });
  };
  return content.map(visit);
}

function TaskCheckbox({ taskKey, markdownChecked, label }: { taskKey: string | null; markdownChecked: boolean; label: string }) {
  const ticks = useTaskTicks();
  const stored = taskKey ? (ticks?.stored(taskKey) ?? null) : null;
  // The reader's own tick, shown at once; until then the stored one, else the document's mark.
  const [ticked, setTicked] = useState<boolean | null>(null);
  const [saving, setSaving] = useState(false);
  const savedId = useRef<string | null>(null);
  const checked = ticked ?? stored?.checked ?? markdownChecked;
  const toggle = (next: boolean) => {
    setTicked(next);
    if (!ticks || !taskKey) return;
    setSaving(true);
    ticks
      .save(taskKey, { checked: next, label: label || null }, savedId.current ?? stored?.id ?? null)
      .then((id) => {
        savedId.current = id;
      })
      .catch(() => setTicked(checked))
      .finally(() => setSaving(false));
  };
  return (
    <div className="is_View markdown-checkbox-cell">
      {plainElementStyle}
      <PlainCheckbox
        testID={taskKey ? `task-list-checkbox-${taskKey}` : undefined}
        checked={checked}
        disabled={saving}
        label={label}
        onCheckedChange={toggle}
      />
    </div>
  );
}

/** The kit's checkbox (size step 3) as a plain button: a document may hold many of them. */
function PlainCheckbox({
  testID,
  checked,
  disabled,
  label,
  onCheckedChange,
}: {
  testID?: string;
  checked: boolean;
  disabled: boolean;
  label?: string;
  onCheckedChange?: (checked: boolean) => void;
}) {
  return (
    <button
      type="button"
      role="checkbox"
      data-testid={testID}
      aria-checked={checked}
      aria-label={label}
      aria-disabled={disabled || undefined}
      disabled={disabled}
      data-state={checked ? "checked" : "unchecked"}
      className="is_Checkbox is_View markdown-checkbox"
      onClick={() => onCheckedChange?.(!checked)}
    >
      {plainElementStyle}
      {checked ? (
        <div className="is_CheckboxIndicator is_View markdown-checkbox-indicator">
          <Check size={12} color="var(--color)" />
        </div>
      ) : null}
    </button>
  );
}

function taskCheckboxOf(items: ReactNode[]): { checked: boolean; rest: ReactNode[] } | null {
  const index = items.findIndex((item) => isValidElement<{ type?: string }>(item) && item.props.type === "checkbox");
  if (index < 0) return null;
  const box = items[index] as { props: { checked?: boolean } };
  return { checked: box.props.checked === true, rest: items.filter((_, at) => at !== index) };
}

export function MarkdownListItem({ className, taskPosition, children }: { className?: string; taskPosition?: number; children?: ReactNode }) {
  const position = useContext(ItemContext) ?? { style: "unordered" as const, depth: 0, number: 1 };
  const override = useMarkdownElementStyle("li");
  const items = withoutLayoutWhiteSpace(children);
  const task = isTaskItem({ className }) ? taskCheckboxOf(items) : null;
  const content = task ? task.rest : items;
  const { margin, paddingTop, paddingBottom } = DEFAULT_MARKDOWN_COMPONENT_STYLES.li;
  const body = hasBlockContent(content) ? (
    <div className="is_View markdown-grow">
      {plainElementStyle}
      {textRunsOf(content)}
    </div>
  ) : (
    <LaidOutText layout="listText">{content}</LaidOutText>
  );
  const marker = task ? (
    <TaskCheckbox taskKey={taskPosition ? `task-list-item-${taskPosition}` : null} markdownChecked={task.checked} label={plainText(task.rest).trim()} />
  ) : (
    <ListMarker position={position} />
  );
  return (
    <InsideListItemContext.Provider value={true}>
      {isDefaultStyle(override) ? (
        <li className="is_View markdown-list-item">
          {plainElementStyle}
          {marker}
          {body}
        </li>
      ) : (
        <XStack render="li" margin={margin} paddingTop={paddingTop} paddingBottom={paddingBottom} {...override}>
          {marker}
          {body}
        </XStack>
      )}
    </InsideListItemContext.Provider>
  );
}
declareMarkdownType(MarkdownListItem, "li", "MarkdownListItem");

/** A checkbox outside a task item shows its state; other input types show what they would have been. */
export function MarkdownInput({ type, checked }: { type?: string; checked?: boolean }) {
  if (type === "checkbox") return <PlainCheckbox checked={checked === true} disabled />;
  return <MarkdownText>{`[input type=${JSON.stringify(type ?? "")}]`}</MarkdownText>;
}
declareMarkdownType(MarkdownInput, "input", "MarkdownInput");

