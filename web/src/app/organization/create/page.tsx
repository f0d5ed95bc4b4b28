import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function OrganizationCreatePage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
