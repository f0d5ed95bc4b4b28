import type { Metadata } from "next";
import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const metadata: Metadata = { title: "Library", robots: { index: false, follow: false } };

export default function RootPage() {
  return (
    <AppLayout>
      <ScreenPlaceholder label="Loading documents..." />
    </AppLayout>
  );
}
