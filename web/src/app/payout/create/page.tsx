import AppLayout from "@/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function PayoutCreatePage() {
  return (
    <AppLayout>
      <ScreenPlaceholder />
    </AppLayout>
  );
}
