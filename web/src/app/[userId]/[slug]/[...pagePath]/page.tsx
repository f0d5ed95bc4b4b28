import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId", "slug"], "pagePath");
}

export default function UserDocPageReaderPage() {
  return (
    <AppLayout backgroundColor="$color1" headerProps={{ compactNavigation: true, createActionLabel: "full", floating: false }} hideFooter hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
