import type { Metadata } from "next";
import {
  buildComponentDocumentationPath,
  getComponentDocumentation,
  getComponentDocumentationBySlug,
} from "@/documentation/componentDocumentation";
import { DocumentRenderers } from "@/app/DocumentRenderers";
import AppLayout from "@/app-shell/layout/AppLayout";
import { ComponentDocumentationScreen } from "@/screens/documentation/DocumentationScreens";
import { PRODUCT } from "@/settings/product";

interface ComponentDocumentationPageProps {
  params: Promise<{ component: string }>;
}

export const dynamicParams = false;

export function generateStaticParams() {
  return getComponentDocumentation().map((entry) => ({ component: entry.slug }));
}

export async function generateMetadata({ params }: ComponentDocumentationPageProps): Promise<Metadata> {
  const entry = getComponentDocumentationBySlug((await params).component);
  if (!entry) return {};
  const title = `${entry.title} component`;
  const url = PRODUCT.webUrl + buildComponentDocumentationPath(entry.slug);
  return {
    title,
    description: entry.summary,
    alternates: { canonical: url },
    openGraph: { title: `${title} - ${PRODUCT.name}`, description: entry.summary, type: "website", url },
    twitter: { card: "summary", title: `${title} - ${PRODUCT.name}`, description: entry.summary },
  };
}

export default async function ComponentDocumentationPage({ params }: ComponentDocumentationPageProps) {
  return (
    <AppLayout disableAppLayout hidePublicNavigation>
      <DocumentRenderers>
        <ComponentDocumentationScreen slug={(await params).component} />
      </DocumentRenderers>
    </AppLayout>
  );
}
