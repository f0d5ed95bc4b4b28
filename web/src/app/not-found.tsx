import AppLayout from "@/app-shell/layout/AppLayout";
import { NotFoundScreen } from "@/app-shell/NotFoundScreen";

export default function NotFound() {
  return (
    <AppLayout>
      <NotFoundScreen />
    </AppLayout>
  );
}
