import AppLayout from "@/app-shell/layout/AppLayout";
import { ExploreScreen } from "@/screens/explore/ExploreScreen";

export default function ExplorePage() {
  return (
    <AppLayout scrollable={false}>
      <ExploreScreen />
    </AppLayout>
  );
}
