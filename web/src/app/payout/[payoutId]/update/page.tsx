import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { PayoutFormScreen } from "@/screens/payouts/PayoutForm";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["payoutId"]);
}

export default function PayoutUpdatePage() {
  return (
    <AppLayout>
      <PayoutFormScreen />
    </AppLayout>
  );
}
