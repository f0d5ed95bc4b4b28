import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["userId", "slug"]);
}

export default function UserDocReaderPage() {
  return (
    <AppLayout backgroundColor="$color1" headerProps={{ compactNavigation: true, createActionLabel: "full", floating: false }} hideFooter hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
