import AppLayout from "@/app-shell/layout/AppLayout";
import { UpdateUserScreen } from "@/screens/account/UpdateUserScreen";

export default function UserUpdatePage() {
  return (
    <AppLayout>
      <UpdateUserScreen />
    </AppLayout>
  );
}
