import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { LibraryScreen } from "@/screens/library/LibraryScreen";
import { PRODUCT } from "@/settings/product";
import { RootPathOnly } from "@/app-shell/RootPathOnly";

export const metadata: Metadata = {
  // The title template of the root layout does not reach the page beside it.
  title: { absolute: `Library - ${PRODUCT.name}` },
  robots: { index: false, follow: false },
};

export default function RootPage() {
  return (
    <AppLayout>
      <RootPathOnly>
        <LibraryScreen />
      </RootPathOnly>
    </AppLayout>
  );
}
