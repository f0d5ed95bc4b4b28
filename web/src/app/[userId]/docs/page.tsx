import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { UserDocsScreen } from "@/screens/profiles/UserDocsScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId"]);
}

export default function UserDocsPage() {
  return (
    <AppLayout>
      <UserDocsScreen />
    </AppLayout>
  );
}
