import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const metadata: Metadata = { title: "Signed in" };

export default function DesktopAuthCompletePage() {
  return (
    <AppLayout disableAppLayout hideCookieConsent hideFooter hideHeader hidePublicNavigation>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
