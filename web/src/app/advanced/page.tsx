import AppLayout from "@/app-shell/layout/AppLayout";
import { AdvancedScreen } from "@/screens/account/AdvancedScreen";

export default function AdvancedSettingsPage() {
  return (
    <AppLayout>
      <AdvancedScreen />
    </AppLayout>
  );
}
