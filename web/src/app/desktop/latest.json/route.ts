import { desktopReleaseDescriptor } from "@/desktop/releaseDescriptor";

export const dynamic = "force-static";

export function GET() {
  return Response.json(desktopReleaseDescriptor());
}
