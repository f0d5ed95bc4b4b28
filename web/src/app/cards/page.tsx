import AppLayout from "@/app-shell/layout/AppLayout";
import { ViewerCardsScreen } from "@/screens/cards/CardScreens";

export default function CardsPage() {
  return (
    <AppLayout>
      <ViewerCardsScreen />
    </AppLayout>
  );
}
