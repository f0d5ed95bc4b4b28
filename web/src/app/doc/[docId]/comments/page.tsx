import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"]);
}

export default function DocCommentsPage() {
  return (
    <AppLayout backgroundColor="$color1" headerProps={{ floating: false }} hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
