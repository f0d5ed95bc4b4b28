import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserFollowersScreen } from "@/screens/profiles/PeopleScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function FollowersPage() {
  return (
    <AppLayout>
      <UserFollowersScreen />
    </AppLayout>
  );
}
