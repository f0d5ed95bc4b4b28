import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { PlansScreen } from "@/screens/plans/PlansScreen";

export const metadata: Metadata = { title: "Pricing" };

export default function PlansPage() {
  return (
    <AppLayout hidePublicNavigation>
      <PlansScreen />
    </AppLayout>
  );
}
