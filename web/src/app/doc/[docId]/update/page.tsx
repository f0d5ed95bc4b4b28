import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"]);
}

export default function DocUpdatePage() {
  return (
    <AppLayout headerProps={{ compactNavigation: true, floating: false, showCreateAction: false }} hidePublicNavigation hideFooter hideCookieConsent>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
