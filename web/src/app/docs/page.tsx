import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function DocsPage() {
  return (
    <AppLayout>
      <ScreenPlaceholder label="Loading documents..." />
    </AppLayout>
  );
}
