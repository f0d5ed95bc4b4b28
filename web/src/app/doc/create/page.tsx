import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function DocCreatePage() {
  return (
    <AppLayout headerProps={{ floating: false, showCreateAction: false }} hidePublicNavigation hideFooter hideCookieConsent>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
