"use client";

import { ChevronDown, ChevronRight, FileText, Folder } from "lucide-react";
import { useState, type ReactNode } from "react";
import { ScrollView, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import LinkButton from "@/routing/RouterLink";
import { APP_SHORTCUTS } from "@/app-shell/titlebar/shortcuts";
import { KeyBadge } from "@/ui/overlays/Tooltip";
import { APP_SIDEBAR_COLORS } from "./constants";
import { CreateDocButton } from "./CreateDocButton";
import { destination, navigationDestinations, railDestinations, type Destination } from "./destinations";
import { docEditHref, docHref } from "./docLinks";
import { useNavigationDocs, useNavigationProjects, useSignedIn, type NavigationDoc, type NavigationProject } from "./navigationData";
import { isCurrentRow, NavigationRow } from "./NavigationRow";
import { useRoutePathname, useRouteSearch } from "@/routing/location";
import { NavigationSection, SectionNote } from "./NavigationSection";
import { useCurrentOrganization } from "./organization";
import { useDocActions, useProjectActions } from "./rowActions";
import { UserNavItem } from "./UserNavItem";
import { useSingleKeyShortcutsEnabled } from "./useShortcutSettings";

type NavigationPresentation = "expanded" | "rail" | "bottom";

export interface AppNavigationProps {
  presentation?: NavigationPresentation;
  /** Drawn beside the account row of the expanded navigation (the update button). */
  footerAction?: ReactNode;
}

/** The sidebar's content: create, destinations, recent documents and projects, and the account. */
export function AppNavigation({ presentation = "expanded", footerAction }: AppNavigationProps) {
  if (presentation === "expanded") return <ExpandedNavigation footerAction={footerAction} />;
  return <NavigationRail bottom={presentation === "bottom"} />;
}

function DocRow({ doc, testID, indent }: { doc: NavigationDoc; testID: string; indent?: number }) {
  const { getDocActionButtons, canEditDoc } = useDocActions();
  const reader = docHref(doc);
  const editor = docEditHref(doc);
  return (
    <NavigationRow
      href={canEditDoc(doc) ? editor : reader}
      extraHrefs={[reader, editor]}
      title={doc.name || __("Untitled")}
      icon={FileText}
      testID={testID}
      indent={indent}
      actions={getDocActionButtons(doc)}
    />
  );
}

function DocsSection({ docs, badge }: { docs: Destination; badge?: string }) {
  const { items, hasMore, loading, error } = useNavigationDocs();
  return (
    <NavigationSection
      value="docs"
      title={__("Docs")}
      titleHref={docs.href}
      testID="AppNavigation.Section.Docs"
      action={{ label: __("Create doc"), href: "doc/create", badge }}
    >
      {items.map((doc) => (
        <DocRow key={doc.id} doc={doc} testID={`AppNavigation.Doc:${doc.id}`} />
      ))}
      {items.length === 0 ? (
        <SectionNote>
          {loading ? __("Loading documents...") : error ? __("Documents couldn't be loaded.") : __("Your documents will appear here.")}
        </SectionNote>
      ) : null}
      {hasMore ? <ShowMore href={docs.href} testID="AppNavigation.Section.Docs.ShowMore" /> : null}
    </NavigationSection>
  );
}

function ProjectRow({ project }: { project: NavigationProject }) {
  const [expanded, setExpanded] = useState(true);
  const { getProjectActionButtons } = useProjectActions();
  const docs = project.docs?.nodes ?? [];
  return (
    <YStack>
      <NavigationRow
        href={{ pathname: "project/[projectId]", params: { projectId: project.id } }}
        title={project.name || __("Untitled")}
        icon={Folder}
        testID={`AppNavigation.Project:${project.id}`}
        actions={getProjectActionButtons(project)}
        rightView={
          docs.length > 0 ? (
            <Button
              testID={`AppNavigation.Project.Toggle:${project.id}`}
              size="$1.5"
              chromeless
              circular
              aria-label={__("Toggle %s", project.name || __("Untitled"))}
              aria-expanded={expanded}
              icon={expanded ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
              onPress={() => setExpanded(!expanded)}
            />
          ) : null
        }
      />
      {expanded
        ? docs.slice(0, 2).map((doc) => <DocRow key={doc.id} doc={doc} testID={`AppNavigation.ProjectDoc:${doc.id}`} indent={1} />)
        : null}
    </YStack>
  );
}

function ProjectsSection({ projects }: { projects: Destination }) {
  const { items, hasMore, loading, error } = useNavigationProjects();
  return (
    <NavigationSection
      value="projects"
      title={__("Projects")}
      titleHref={projects.href}
      testID="AppNavigation.Section.Projects"
      action={{ label: __("Create project"), href: "project/create" }}
    >
      {items.map((project) => (
        <ProjectRow key={project.id} project={project} />
      ))}
      {items.length === 0 ? (
        <SectionNote>{loading ? __("Loading projects...") : error ? __("Projects couldn't be loaded.") : __("No projects yet.")}</SectionNote>
      ) : null}
      {hasMore ? <ShowMore href={projects.href} testID="AppNavigation.Section.Projects.ShowMore" /> : null}
    </NavigationSection>
  );
}

function ShowMore({ href, testID }: { href: Destination["href"]; testID: string }) {
  return (
    <Link href={href} prefetch={false} data-testid={testID} className="app-navigation-link">
      <SizableText size="$2" color="$color10" paddingHorizontal="$3" paddingVertical="$1.5">
        {__("Show more")}
      </SizableText>
    </Link>
  );
}

function ExpandedNavigation({ footerAction }: { footerAction?: ReactNode }) {
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const shortcuts = useSingleKeyShortcutsEnabled();
  const destinations = navigationDestinations(signedIn, organization);
  const library = destination(destinations, "library");
  const explore = destination(destinations, "explore");
  const docs = destination(destinations, "docs")!;
  const projects = destination(destinations, "projects");
  const badge = shortcuts ? APP_SHORTCUTS.createDoc.label : undefined;

  return (
    <YStack testID="AppNavigation.Expanded" flex={1} minHeight={0} paddingHorizontal="$3" gap="$1">
      <CreateDocButton
        testID="AppNavigation.Create"
        badge={badge ? <KeyBadge testID="AppNavigation.Create.Shortcut">{badge}</KeyBadge> : undefined}
      />
      {library ? (
        <NavigationRow href={library.href} extraHrefs={["/"]} title={library.title} icon={library.icon} testID="AppNavigation.Library" />
      ) : null}
      {explore ? <NavigationRow href={explore.href} title={explore.title} icon={explore.icon} testID="AppNavigation.Explore" /> : null}
      <ScrollView flex={1} contentContainerStyle={{ gap: 12, paddingVertical: 8 }}>
        <DocsSection docs={docs} badge={badge} />
        {signedIn && projects ? <ProjectsSection projects={projects} /> : null}
      </ScrollView>
      <XStack testID="AppNavigation.Account" alignItems="center" flexWrap="wrap" gap="$2" paddingVertical="$3">
        {signedIn ? (
          <UserNavItem expanded />
        ) : (
          <LinkButton testID="AppNavigation.SignIn" href="signin" flex={1} chromeless justifyContent="flex-start">
            {__("Sign In")}
          </LinkButton>
        )}
        {footerAction}
      </XStack>
    </YStack>
  );
}

function NavigationRail({ bottom }: { bottom: boolean }) {
  const pathname = useRoutePathname();
  const search = useRouteSearch();
  const signedIn = useSignedIn();
  const [organization] = useCurrentOrganization();
  const tiles = railDestinations(signedIn, organization);
  return (
    <XStack
      testID={bottom ? "AppNavigation.Bottom" : "AppNavigation.Rail"}
      flexDirection={bottom ? "row" : "column"}
      alignItems="center"
      gap={bottom ? 0 : "$1"}
      width={bottom ? "100%" : undefined}
    >
      {tiles.map((tile) => {
        const current = isCurrentRow(pathname, search, tile.href, tile.key === "library" ? ["/"] : []);
        const Icon = tile.icon;
        return (
          <Link
            key={tile.key}
            href={tile.href}
            prefetch={false}
            data-testid={tile.testID}
            aria-current={current ? "page" : undefined}
            className="app-navigation-link"
            style={bottom ? { flex: 1 } : undefined}
          >
            <YStack
              width={bottom ? "100%" : 72}
              height={bottom ? 64 : 72}
              alignItems="center"
              justifyContent="center"
              gap="$1"
              borderRadius="$4"
              hoverStyle={{ backgroundColor: APP_SIDEBAR_COLORS.hover as never }}
            >
              <Icon size={24} color={current ? "var(--accentColor)" : undefined} fill={current ? "currentColor" : "none"} fillOpacity={current ? 0.15 : 0} />
              <SizableText size="$1" numberOfLines={1} color={current ? "$accentColor" : undefined}>
                {tile.title}
              </SizableText>
            </YStack>
          </Link>
        );
      })}
    </XStack>
  );
}
