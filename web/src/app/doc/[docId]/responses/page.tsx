import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { DocResponsesScreen } from "@/screens/responses/DocResponsesScreen";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"]);
}

export default function DocResponsesPage() {
  return (
    <AppLayout headerProps={{ floating: false }}>
      <DocResponsesScreen />
    </AppLayout>
  );
}
