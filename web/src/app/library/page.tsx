import AppLayout from "@/app-shell/layout/AppLayout";
import { LibraryScreen } from "@/screens/library/LibraryScreen";

export default function LibraryPage() {
  return (
    <AppLayout>
      <LibraryScreen />
    </AppLayout>
  );
}
