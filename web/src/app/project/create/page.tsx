import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function ProjectCreatePage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
