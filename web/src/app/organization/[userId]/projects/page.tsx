import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ProjectsScreen } from "@/screens/projects/ProjectsScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function OrganizationProjectsPage() {
  return (
    <AppLayout>
      <ProjectsScreen />
    </AppLayout>
  );
}
