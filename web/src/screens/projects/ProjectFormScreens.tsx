"use client";

import { useMutation, useQuery } from "@apollo/client";
import { withAuth } from "@/app-shell/auth/withAuth";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { useViewer } from "@/app-shell/layout/navigationData";
import { PageHead } from "@/app-shell/PageHead";
import { projectMutationOptions } from "@/data/entities/projectHandlers";
import { shareMutationOptions } from "@/data/entities/shareHandler";
import { CreateProject, CreateShare, ProjectEdit, UpdateProject } from "@/data/operations";
import { __ } from "@/i18n";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { contactToPendingShareInput } from "@/screens/doc-editor/publish/shareModel";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { ProjectForm, type EditedProject } from "./ProjectForm";
import { projectHref } from "./projectRoutes";

/** A new project of the selected account: made first, then its members and invitations in one request. */
function NewProjectScreenContent() {
  const router = useRouter();
  const [organization] = useCurrentOrganization();
  const { viewer } = useViewer();
  const [createProject] = useMutation(CreateProject, projectMutationOptions);
  const [createShare] = useMutation(CreateShare, shareMutationOptions);
  const owner = organization ? { id: organization.id, name: organization.name, username: organization.username } : viewer;
  return (
    <>
      <PageHead title={__("New Project")} />
      <ProjectForm
        owner={owner}
        onClose={() => void router.back()}
        onSave={async (values, people) => {
          const result = await createProject({
            variables: { input: [{ name: values.name.trim(), description: values.description, ...(organization ? { userId: organization.id } : {}) }] },
          });
          const projectId = (result.data as { createProject?: { id: string }[] } | null)?.createProject?.[0]?.id;
          if (!projectId) throw new Error(__("The project could not be created."));
          const input = [
            ...people.members.map((member) => ({ projectId, userId: member.id, role: member.role ?? "VIEWER" })),
            ...people.invitations.map((contact) => contactToPendingShareInput(contact, { projectId })),
          ];
          if (input.length > 0) await createShare({ variables: { input } });
          return () => void router.replace(projectHref(projectId));
        }}
      />
    </>
  );
}

function EditProjectScreenContent() {
  const router = useRouter();
  const { projectId } = useLocalSearchParams<{ projectId: string }>();
  const query = useQuery<{ node?: EditedProject | null }>(ProjectEdit, { variables: { projectId }, skip: !projectId, fetchPolicy: "cache-and-network" });
  const [updateProject] = useMutation(UpdateProject, projectMutationOptions);
  const project = query.data?.node;
  return (
    <>
      <PageHead title={project?.name || __("Project")} />
      <LoadingBar loading={query.loading} />
      {project ? (
        <ProjectForm
          key={project.id}
          project={project}
          onClose={() => void router.back()}
          onSave={async (values) => {
            await updateProject({ variables: { input: [{ id: project.id, name: values.name.trim(), description: values.description, userId: values.userId }] } });
            return () => void router.back();
          }}
        />
      ) : null}
    </>
  );
}

export const NewProjectScreen = withAuth(NewProjectScreenContent);
export const EditProjectScreen = withAuth(EditProjectScreenContent);
