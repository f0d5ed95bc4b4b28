import AppLayout from "@/app-shell/layout/AppLayout";
import { SettingsScreen } from "@/screens/account/SettingsScreen";

export default function SettingsPage() {
  return (
    <AppLayout>
      <SettingsScreen />
    </AppLayout>
  );
}
