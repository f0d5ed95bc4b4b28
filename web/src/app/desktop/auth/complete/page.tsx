import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { PRODUCT } from "@/settings/product";
import { DesktopAuthCompleteScreen } from "@/screens/desktop-auth/DesktopAuthCompleteScreen";

export const metadata: Metadata = { title: `Signed in to ${PRODUCT.name}` };

export default function DesktopAuthCompletePage() {
  return (
    <AppLayout disableAppLayout hideCookieConsent hideFooter hideHeader hidePublicNavigation>
      <DesktopAuthCompleteScreen />
    </AppLayout>
  );
}
