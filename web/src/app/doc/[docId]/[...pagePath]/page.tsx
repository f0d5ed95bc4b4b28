import { DocumentRenderers } from "@/app/DocumentRenderers";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { DocReaderLayout } from "@/screens/reader/DocReaderLayout";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"], "pagePath");
}

export default function DocPageReaderPage() {
  return (
    <DocumentRenderers>
      <DocReaderLayout />
    </DocumentRenderers>
  );
}
