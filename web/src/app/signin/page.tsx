import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { SignInContent } from "@/screens/signin/SignInContent";

export const metadata: Metadata = { title: "Sign In" };

export default function SignInPage() {
  return (
    <AppLayout size="$xs" hidePublicNavigation hideFooter hideCookieConsent disableAppLayout>
      <SignInContent />
    </AppLayout>
  );
}
