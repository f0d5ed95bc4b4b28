import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ProjectDetailScreen } from "@/screens/projects/ProjectDetailScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["projectId"]);
}

export default function ProjectPage() {
  return (
    <AppLayout>
      <ProjectDetailScreen />
    </AppLayout>
  );
}
