import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { EditOrganizationScreen } from "@/screens/organizations/OrganizationScreens";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function OrganizationUpdatePage() {
  return (
    <AppLayout>
      <EditOrganizationScreen />
    </AppLayout>
  );
}
