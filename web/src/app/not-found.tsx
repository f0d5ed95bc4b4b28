import AppLayout from "@/layout/AppLayout";
import { NotFoundScreen } from "@/screens/NotFoundScreen";

export default function NotFound() {
  return (
    <AppLayout>
      <NotFoundScreen />
    </AppLayout>
  );
}
