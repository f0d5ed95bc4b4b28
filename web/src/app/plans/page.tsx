import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const metadata: Metadata = { title: "Pricing" };

export default function PlansPage() {
  return (
    <AppLayout disableAppLayout hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
