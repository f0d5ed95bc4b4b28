import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function AccountPage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
