import AppLayout from "@/app-shell/layout/AppLayout";
import { PayoutFormScreen } from "@/screens/payouts/PayoutForm";

export default function PayoutCreatePage() {
  return (
    <AppLayout>
      <PayoutFormScreen />
    </AppLayout>
  );
}
