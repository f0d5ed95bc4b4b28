import AppLayout from "@/app-shell/layout/AppLayout";
import { ProjectsScreen } from "@/screens/projects/ProjectsScreen";

export default function ProjectsPage() {
  return (
    <AppLayout>
      <ProjectsScreen />
    </AppLayout>
  );
}
