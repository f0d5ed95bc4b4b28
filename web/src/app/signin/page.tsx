import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export const metadata: Metadata = { title: "Sign In" };

export default function SignInPage() {
  return (
    <AppLayout size="$xs" hidePublicNavigation hideFooter hideCookieConsent disableAppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
