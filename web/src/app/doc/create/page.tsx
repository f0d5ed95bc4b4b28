import AppLayout from "@/app-shell/layout/AppLayout";
import { DocCreateEditor } from "@/screens/doc-editor";

export default function DocCreatePage() {
  return (
    <AppLayout headerProps={{ floating: false, showCreateAction: false }} scrollable={false} hidePublicNavigation hideFooter hideCookieConsent>
      <DocCreateEditor />
    </AppLayout>
  );
}
