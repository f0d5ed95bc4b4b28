import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserSubscribeScreen } from "@/screens/subscriptions/UserSubscribeScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function CreatorSubscribePage() {
  return (
    <AppLayout>
      <UserSubscribeScreen />
    </AppLayout>
  );
}
