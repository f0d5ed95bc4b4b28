import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["cardId"]);
}

export default function CardPage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
