import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId", "slug"]);
}

export default function UserDocCommentsPage() {
  return (
    <AppLayout backgroundColor="$color1" headerProps={{ floating: false }} hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
