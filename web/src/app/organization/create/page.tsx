import AppLayout from "@/app-shell/layout/AppLayout";
import { CreateOrganizationScreen } from "@/screens/organizations/OrganizationScreens";

export default function OrganizationCreatePage() {
  return (
    <AppLayout>
      <CreateOrganizationScreen />
    </AppLayout>
  );
}
