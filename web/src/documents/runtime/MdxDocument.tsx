"use client";

import { Component, Suspense, use, useEffect, useMemo, useRef, useState, type ComponentType, type ReactNode } from "react";
import { ScrollView, type ScrollViewInstance, type ScrollViewProps } from "react-native";
import { YStack } from "tamagui";
import { DocumentFormStateProvider, useDocumentFormStore } from "@/documents/form/DocumentFormState";
import type { MdxOptions } from "@/documents/mdx/compileMdx";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { DocumentProgressProvider, useOptionalDocumentProgress } from "@/documents/progress/DocumentProgress";
import { compileDocument, failureText } from "./compileDocument";
import { buildDocumentComponentMap } from "./componentMap";
import { MarkdownStyleProvider, MdxDocumentProvider, MdxPreviewProvider, ScrollControlContext, type MarkdownComponentStyle, type MdxDocumentRecord } from "./contexts";
import { useRendererRegistry } from "./rendererRegistry";

export interface MdxDocumentProps {
  doc: MdxDocumentRecord | null;
  /** The MDX text. */
  children: string;
  components?: ComponentMap;
  componentStyle?: MarkdownComponentStyle;
  /** Own form state and progress even inside another document view. */
  isolated?: boolean;
  mdxOptions?: MdxOptions;
  preview?: boolean;
  scrollViewProps?: ScrollViewProps;
  scrollToTopKey?: unknown;
  HeaderComponent?: ComponentType;
  FooterComponent?: ComponentType;
}

function FailureText({ text }: { text: string }) {
  const { Text } = useRendererRegistry();
  return <Text testID="MdxDocument.Error">{text}</Text>;
}

/** A block that fails while rendering fails the document the same way a text that cannot be compiled does. */
class DocumentErrorBoundary extends Component<{ children: ReactNode }, { error: unknown }> {
  state = { error: null as unknown };
  static getDerivedStateFromError(error: unknown) {
    return { error: error ?? new Error("") };
  }
  render() {
    return this.state.error ? <FailureText text={failureText(this.state.error)} /> : this.props.children;
  }
}

/** Its content once the blocks it uses have loaded; until then nothing, so they all render in one pass. */
function BlocksLoaded({ pendingLoads, children }: { pendingLoads: readonly Promise<unknown>[]; children: ReactNode }) {
  for (const load of pendingLoads) use(load);
  return children;
}

function DocumentContent({ text, components, mdxOptions }: { text: string; components?: ComponentMap; mdxOptions?: MdxOptions }) {
  const registry = useRendererRegistry();
  const map = useMemo(() => buildDocumentComponentMap(registry, components), [registry, components]);
  const compiled = useMemo(() => compileDocument(text, map, mdxOptions), [text, map, mdxOptions]);
  const content = useMemo(() => (compiled.ok ? registry.prepareContent(compiled.content) : null), [registry, compiled]);
  if (!compiled.ok) return <FailureText text={compiled.message} />;
  return (
    <DocumentErrorBoundary key={text}>
      <Suspense fallback={null}>
        <BlocksLoaded pendingLoads={compiled.pendingLoads}>{content}</BlocksLoaded>
      </Suspense>
    </DocumentErrorBoundary>
  );
}

/** The document view: compiles a document and gives its blocks the form state, progress and preview mode. */
export function MdxDocument({
  doc,
  children,
  components,
  componentStyle,
  isolated = false,
  mdxOptions,
  preview = false,
  scrollViewProps,
  scrollToTopKey,
  HeaderComponent,
  FooterComponent,
}: MdxDocumentProps) {
  const outerForm = useDocumentFormStore();
  const outerProgress = useOptionalDocumentProgress();
  const [scrollEnabled, setScrollEnabled] = useState(true);
  const scrollControl = useMemo(() => ({ setScrollEnabled }), []);
  const scrollRef = useRef<ScrollViewInstance>(null);
  const firstKey = useRef(scrollToTopKey);

  useEffect(() => {
    if (firstKey.current === scrollToTopKey) return;
    firstKey.current = scrollToTopKey;
    scrollRef.current?.scrollTo({ y: 0, animated: false });
  }, [scrollToTopKey]);

  let view: ReactNode = (
    <ScrollView
      ref={scrollRef}
      scrollEnabled={scrollEnabled}
      {...scrollViewProps}
      contentContainerStyle={[{ paddingBottom: 40, paddingHorizontal: 16 }, scrollViewProps?.contentContainerStyle]}
    >
      {HeaderComponent ? <HeaderComponent /> : null}
      <YStack testID="MdxDocument">
        <DocumentContent text={children} components={components} mdxOptions={mdxOptions} />
      </YStack>
      {FooterComponent ? <FooterComponent /> : null}
    </ScrollView>
  );
  if (isolated || !outerProgress) view = <DocumentProgressProvider doc={doc} persistenceEnabled={!preview}>{view}</DocumentProgressProvider>;
  if (isolated || !outerForm) view = <DocumentFormStateProvider>{view}</DocumentFormStateProvider>;

  return (
    <MdxPreviewProvider preview={preview}>
      <MdxDocumentProvider doc={doc}>
        <MarkdownStyleProvider value={componentStyle ?? {}}>
          <ScrollControlContext.Provider value={scrollControl}>
            {view}
          </ScrollControlContext.Provider>
        </MarkdownStyleProvider>
      </MdxDocumentProvider>
    </MdxPreviewProvider>
  );
}
