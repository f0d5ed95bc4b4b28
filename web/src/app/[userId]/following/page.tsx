import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserFollowingScreen } from "@/screens/profiles/PeopleScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function FollowingPage() {
  return (
    <AppLayout>
      <UserFollowingScreen />
    </AppLayout>
  );
}
