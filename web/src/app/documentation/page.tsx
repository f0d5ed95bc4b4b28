import type { Metadata } from "next";
import { buildComponentDocumentationPath } from "@/documentation/componentDocumentation";
import { DocumentRenderers } from "@/app/DocumentRenderers";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ComponentDocumentationOverviewScreen } from "@/screens/documentation/DocumentationScreens";
import { PRODUCT } from "@/settings/product";

export const metadata: Metadata = {
  title: "Component documentation",
  alternates: { canonical: PRODUCT.webUrl + buildComponentDocumentationPath() },
};

export default function ComponentDocumentationIndexPage() {
  return (
    <AppLayout disableAppLayout hidePublicNavigation>
      <DocumentRenderers>
        <ComponentDocumentationOverviewScreen />
      </DocumentRenderers>
    </AppLayout>
  );
}
