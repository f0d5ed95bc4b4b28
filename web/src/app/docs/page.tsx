import AppLayout from "@/app-shell/layout/AppLayout";
import { DocumentsLoadingPlaceholder } from "@/screens/ScreenPlaceholder";

export default function DocsPage() {
  return (
    <AppLayout>
      <DocumentsLoadingPlaceholder />
    </AppLayout>
  );
}
