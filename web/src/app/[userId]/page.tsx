import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserDetailScreen } from "@/screens/profiles/UserDetailScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function ProfilePage() {
  return (
    <AppLayout hideGuestNavigation>
      <UserDetailScreen />
    </AppLayout>
  );
}
