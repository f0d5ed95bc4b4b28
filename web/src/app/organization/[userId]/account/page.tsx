import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { OrganizationAccountScreen } from "@/screens/organizations/OrganizationAccountScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function OrganizationAccountPage() {
  return (
    <AppLayout>
      <OrganizationAccountScreen />
    </AppLayout>
  );
}
