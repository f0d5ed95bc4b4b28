import AppLayout from "@/app-shell/layout/AppLayout";
import { UserDocsScreen } from "@/screens/profiles/UserDocsScreen";

export default function DocsPage() {
  return (
    <AppLayout>
      <UserDocsScreen />
    </AppLayout>
  );
}
