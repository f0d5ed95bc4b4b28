import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { TemplatesScreen } from "@/screens/templates/TemplatesScreen";

export const metadata: Metadata = { title: "Interactive templates for work, learning, and life" };

export default function TemplatesPage() {
  return (
    <AppLayout hideGuestNavigation headerProps={{ showCreateAction: false }}>
      <TemplatesScreen />
    </AppLayout>
  );
}
