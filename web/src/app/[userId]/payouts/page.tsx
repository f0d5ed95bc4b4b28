import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserPayoutsScreen } from "@/screens/payouts/UserPayoutsScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function CreatorPayoutsPage() {
  return (
    <AppLayout>
      <UserPayoutsScreen />
    </AppLayout>
  );
}
