import AppLayout from "@/app-shell/layout/AppLayout";
import { ScreenPlaceholder } from "@/screens/ScreenPlaceholder";

export default function ExplorePage() {
  return (
    <AppLayout scrollable={false}>
      <ScreenPlaceholder label="Loading documents..." />
    </AppLayout>
  );
}
