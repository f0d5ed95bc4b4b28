import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { TemplateCategoryScreen } from "@/screens/templates/TemplateCategoryScreen";

export const metadata: Metadata = { title: "Templates" };

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["category"]);
}

export default function TemplateCategoryPage() {
  return (
    <AppLayout hideGuestNavigation headerProps={{ showCreateAction: false }}>
      <TemplateCategoryScreen />
    </AppLayout>
  );
}
