import AppLayout from "@/app-shell/layout/AppLayout";
import { InviteUsersScreen } from "@/screens/organizations/InviteUsersScreen";

export default function InvitePage() {
  return (
    <AppLayout>
      <InviteUsersScreen />
    </AppLayout>
  );
}
