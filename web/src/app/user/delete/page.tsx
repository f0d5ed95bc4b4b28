import AppLayout from "@/app-shell/layout/AppLayout";
import { DeleteUserScreen } from "@/screens/account/DeleteUserScreen";

export default function UserDeletePage() {
  return (
    <AppLayout>
      <DeleteUserScreen />
    </AppLayout>
  );
}
