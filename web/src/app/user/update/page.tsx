import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function UserUpdatePage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
