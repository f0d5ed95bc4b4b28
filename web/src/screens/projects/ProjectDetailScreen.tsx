"use client";

import { useQuery } from "@apollo/client";
import { Plus } from "lucide-react";
import { useRef, useState } from "react";
import { H3, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { ProjectDetail } from "@/data/operations";
import { __ } from "@/i18n";
import { useLocalSearchParams } from "@/routing/params";
import LinkButton from "@/routing/RouterLink";
import type { CardDoc } from "@/screens/catalogue/DocPreview";
import { DocGrid } from "@/screens/catalogue/DocGrid";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { ProjectSources, type ProjectSource } from "./ProjectSources";
import { projectsHref } from "./projectRoutes";

const TABS = ["docs", "context", "sources"] as const;
type Tab = (typeof TABS)[number];

interface DetailProject {
  id: string;
  name?: string | null;
  description?: string | null;
  viewerCanEdit?: boolean | null;
  viewerCanManage?: boolean | null;
  contextSummary?: string | null;
  sources?: { nodes?: ProjectSource[] | null } | null;
}

const tabLabel = (tab: Tab) => (tab === "docs" ? __("Docs") : tab === "context" ? __("Context") : __("Sources"));

/** A project: its docs, the context its conversations built, and the sources for future docs. */
export function ProjectDetailScreen() {
  const { projectId = "" } = useLocalSearchParams<{ projectId: string }>();
  const ready = useApolloIdentityReady();
  const [organization] = useCurrentOrganization();
  const [tab, setTab] = useState<Tab>("docs");
  const docs = usePagedQuery<CardDoc>(ProjectDetail, {
    path: "node.docs",
    variables: { projectId, includeDocs: true, includeContext: false, includeSources: false },
    skip: !ready || !projectId || tab !== "docs",
  });
  const part = useQuery<{ node?: DetailProject | null }>(ProjectDetail, {
    variables: { projectId, includeDocs: false, includeContext: tab === "context", includeSources: tab === "sources" },
    skip: !ready || !projectId || tab === "docs",
    fetchPolicy: "cache-and-network",
  });
  const current = tab === "docs" ? (docs.data as { node?: DetailProject | null } | undefined)?.node : part.data?.node;
  // The header keeps what it showed while another tab's part loads.
  const known = useRef<DetailProject | null>(null);
  if (current) known.current = current;
  const project = current ?? (known.current?.id === projectId ? known.current : null);
  const loading = tab === "docs" ? docs.loading : part.loading;
  const error = tab === "docs" ? docs.error : part.error;
  const canEdit = !!project?.viewerCanEdit;
  const newDoc = { pathname: "doc/create", params: { projectId } };

  return (
    <ScreenContainer size={1040} testID="ProjectDetailScreen" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <PageHead title={project?.name || __("Project")} />
      <ScreenHeader
        title={project?.name || __("Project")}
        left={{ type: "back", testID: "ProjectDetail.NavBar.Back", href: projectsHref(organization), accessibilityLabel: __("Projects"), onPress: () => {} }}
        right={
          canEdit
            ? {
                type: "add",
                testID: "ProjectDetail.NavBar.CreateDoc",
                accessibilityLabel: __("Project actions"),
                contextMenu: [
                  { key: "new-doc", title: __("New Doc"), href: newDoc },
                  ...(project?.viewerCanManage ? [{ key: "edit", title: __("Edit Project"), href: { pathname: "project/[projectId]/update", params: { projectId } } }] : []),
                ],
              }
            : null
        }
      />
      <LoadingBar loading={loading} />
      {project?.description ? <Paragraph color="$color11">{project.description}</Paragraph> : null}
      <XStack role="tablist" aria-label={__("Project sections")} gap="$2" borderBottomWidth={1} borderColor="$borderColor">
        {TABS.map((name) => (
          <YStack
            key={name}
            testID={`ProjectDetail.Tab.${name}`}
            role="tab"
            aria-selected={tab === name}
            cursor="pointer"
            paddingHorizontal="$3"
            paddingVertical="$2"
            borderBottomWidth={2}
            borderColor={tab === name ? "$blue10" : "transparent"}
            onPress={() => setTab(name)}
          >
            <SizableText size="$4" fontWeight={tab === name ? "600" : "400"} color={tab === name ? "$blue10" : "$color11"}>
              {tabLabel(name)}
            </SizableText>
          </YStack>
        ))}
      </XStack>
      {error && !project ? (
        <EmptyState testID="ProjectDetail.Error" title={__("Something went wrong")} description={error.message}>
          <LinkButton onPress={() => void (tab === "docs" ? docs.refetch() : part.refetch())}>{__("Try again")}</LinkButton>
        </EmptyState>
      ) : tab === "docs" ? (
        <DocGrid
          paged={docs}
          layout="list"
          endless
          showVisibility
          cardTestID={(doc) => `ProjectDetail.DocItem:${doc.id}`}
          empty={
            <EmptyState testID="ProjectDetail.Docs.Empty" title={__("No docs yet")} description={__("Create the first doc in this project.")}>
              {canEdit ? (
                <LinkButton testID="ProjectDetail.Docs.CreateDoc" href={newDoc} icon={<Plus size={16} />}>
                  {__("New Doc")}
                </LinkButton>
              ) : null}
            </EmptyState>
          }
        />
      ) : tab === "context" ? (
        <YStack gap="$2" testID="ProjectDetail.Context">
          {project?.contextSummary ? (
            <>
              <H3 size="$6">{__("Project context")}</H3>
              <Paragraph>{project.contextSummary}</Paragraph>
            </>
          ) : project ? (
            <EmptyState title={__("No shared context yet")} description={__("Saved assistant conversations in this project will build shared context for future docs.")} />
          ) : null}
        </YStack>
      ) : project ? (
        <ProjectSources projectId={projectId} sources={project.sources?.nodes ?? []} canEdit={canEdit} />
      ) : null}
    </ScreenContainer>
  );
}
