import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function CardCreatePage() {
  return (
    <AppLayout size="$xs">
      <ScreenPlaceholder />
    </AppLayout>
  );
}
