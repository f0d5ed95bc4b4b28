import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { DocUpdateEditor } from "@/screens/doc-editor";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"]);
}

export default function DocUpdatePage() {
  return (
    <AppLayout headerProps={{ compactNavigation: true, floating: false, showCreateAction: false }} scrollable={false} hidePublicNavigation hideFooter hideCookieConsent>
      <DocUpdateEditor />
    </AppLayout>
  );
}
