import AppLayout from "@/app-shell/layout/AppLayout";
import { ViewerAccountScreen } from "@/screens/account/ViewerAccountScreen";

export default function AccountPage() {
  return (
    <AppLayout>
      <ViewerAccountScreen />
    </AppLayout>
  );
}
