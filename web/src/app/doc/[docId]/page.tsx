import { DocumentRenderers } from "@/app/DocumentRenderers";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { DocReaderLayout } from "@/screens/reader/DocReaderLayout";

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["docId"]);
}

export default function DocReaderPage() {
  return (
    <DocumentRenderers>
      <DocReaderLayout />
    </DocumentRenderers>
  );
}
