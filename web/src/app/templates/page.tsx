import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const metadata: Metadata = { title: "Interactive templates for work, learning, and life" };

export default function TemplatesPage() {
  return (
    <AppLayout hideGuestNavigation headerProps={{ showCreateAction: false }}>
      <ScreenPlaceholder label="Loading documents..." />
    </AppLayout>
  );
}
