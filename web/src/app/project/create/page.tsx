import AppLayout from "@/app-shell/layout/AppLayout";
import { NewProjectScreen } from "@/screens/projects/ProjectFormScreens";

export default function ProjectCreatePage() {
  return (
    <AppLayout>
      <NewProjectScreen />
    </AppLayout>
  );
}
