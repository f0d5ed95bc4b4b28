import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { EditProjectScreen } from "@/screens/projects/ProjectFormScreens";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["projectId"]);
}

export default function ProjectUpdatePage() {
  return (
    <AppLayout>
      <EditProjectScreen />
    </AppLayout>
  );
}
