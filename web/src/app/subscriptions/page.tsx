import AppLayout from "@/app-shell/layout/AppLayout";
import { ViewerSubscriptionsScreen } from "@/screens/subscriptions/ViewerSubscriptionsScreen";

export default function SubscriptionsPage() {
  return (
    <AppLayout>
      <ViewerSubscriptionsScreen />
    </AppLayout>
  );
}
