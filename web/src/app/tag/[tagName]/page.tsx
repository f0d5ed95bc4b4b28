import type { Metadata } from "next";
import AppLayout from "@/app-shell/layout/AppLayout";
import { desktopRouteParams } from "@/routing/desktopRoute";
import { TagScreen } from "@/screens/tags/TagScreen";

interface TagPageProps {
  params: Promise<{ tagName: string }>;
}

export const dynamicParams = false;

export function generateStaticParams() {
  return desktopRouteParams(["tagName"]);
}

export async function generateMetadata({ params }: TagPageProps): Promise<Metadata> {
  const { tagName } = await params;
  return { title: tagName };
}

export default function TagPage() {
  return (
    <AppLayout>
      <TagScreen />
    </AppLayout>
  );
}
