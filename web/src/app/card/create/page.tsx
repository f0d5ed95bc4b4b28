import AppLayout from "@/app-shell/layout/AppLayout";
import { CreateCardScreen } from "@/screens/cards/CardScreens";

export default function CardCreatePage() {
  return (
    <AppLayout size="$xs">
      <CreateCardScreen />
    </AppLayout>
  );
}
