"use client";

import { Folder, Plus } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { withAuth } from "@/app-shell/auth/withAuth";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { useProjectActions } from "@/app-shell/layout/rowActions";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { ProjectsList } from "@/data/operations";
import { __ } from "@/i18n";
import { Link } from "@/routing/Link";
import { useLocalSearchParams } from "@/routing/params";
import LinkButton from "@/routing/RouterLink";
import { roleInfo } from "@/screens/doc-editor/publish/shareRoles";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { ScreenHeader } from "@/ui/frame/ScreenHeader";
import { ContextMenu } from "@/ui/overlays/ContextMenu";
import { projectHref } from "./projectRoutes";

interface ProjectRowData {
  id: string;
  name?: string | null;
  description?: string | null;
  viewerRole?: string | null;
  viewerCanManage?: boolean | null;
}

/** The projects of the route's account, else of the selected organization, else the viewer's. */
function ProjectsScreenContent() {
  const { userId } = useLocalSearchParams<{ userId: string }>();
  const [organization] = useCurrentOrganization();
  const ready = useApolloIdentityReady();
  const account = userId || organization?.username || organization?.id || undefined;
  const paged = usePagedQuery<ProjectRowData>(ProjectsList, { path: "user.projects", variables: { userId: account }, skip: !ready });
  const create = (
    <LinkButton testID="ProjectsScreen.CreateProject" href="project/create" icon={<Plus size={16} />}>
      {__("Create Project")}
    </LinkButton>
  );
  return (
    <ScreenContainer size={720} testID="ProjectsScreen" paddingHorizontal="$4" paddingBottom="$8" gap="$4">
      <PageHead title={__("Projects")} />
      <ScreenHeader title={__("Projects")} right={{ type: "add", title: __("New Project"), testID: "ProjectsScreen.NavBar.CreateProject", href: "project/create" }} />
      <LoadingBar loading={paged.loading} />
      <PagedList<ProjectRowData>
        paged={paged}
        endless
        testID="ProjectsScreen.List"
        empty={
          <EmptyState testID="ProjectsScreen.Empty" icon={Folder} title={__("Create a shared project")} description={__("Group docs together and share them with a team.")}>
            {create}
          </EmptyState>
        }
      >
        {(projects) => (
          <YStack gap="$2">
            {projects.map((project) => (
              <ProjectRow key={project.id} project={project} />
            ))}
          </YStack>
        )}
      </PagedList>
    </ScreenContainer>
  );
}

function ProjectRow({ project }: { project: ProjectRowData }) {
  const { getProjectActionButtons } = useProjectActions();
  const row = (
    <XStack alignItems="center" gap="$3" padding="$3" borderRadius="$4" borderWidth={1} borderColor="$borderColor" hoverStyle={{ backgroundColor: "$color2" }}>
      <Folder size={20} />
      <YStack flex={1} minWidth={0}>
        <SizableText size="$4" fontWeight="600" numberOfLines={1}>
          {project.name || __("Untitled")}
        </SizableText>
        <SizableText size="$2" color="$color10" numberOfLines={1}>
          {project.description || roleInfo(project.viewerRole).name}
        </SizableText>
      </YStack>
    </XStack>
  );
  return (
    <ContextMenu actions={getProjectActionButtons(project)} testID={`ProjectsScreen.ProjectItem.Menu:${project.id}`}>
      <Link href={projectHref(project.id)} data-testid={`ProjectsScreen.ProjectItem:${project.id}`} style={{ textDecoration: "none", color: "inherit" }}>
        {row}
      </Link>
    </ContextMenu>
  );
}

export const ProjectsScreen = withAuth(ProjectsScreenContent);
