import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { CardDetailScreen } from "@/screens/cards/CardScreens";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["cardId"]);
}

export default function CardPage() {
  return (
    <AppLayout>
      <CardDetailScreen />
    </AppLayout>
  );
}
