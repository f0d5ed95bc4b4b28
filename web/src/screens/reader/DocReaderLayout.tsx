import AppLayout from "@/app-shell/layout/AppLayout";
import { DocDetailScreen } from "./DocDetailScreen";

/** The reader in the app layout: a header that does not float, compact navigation, no footer. */
export function DocReaderLayout() {
  return (
    <AppLayout
      backgroundColor="$color1"
      scrollable={false}
      headerProps={{ compactNavigation: true, createActionLabel: "full", floating: false }}
      hideFooter
      hidePublicNavigation
    >
      <DocDetailScreen />
    </AppLayout>
  );
}
