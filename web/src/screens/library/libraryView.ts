export type LibraryView = "docs" | "shared" | "saved";

/** The view a `view` parameter asks for: shared only for someone signed in, anything unknown is "docs". */
export function resolveLibraryView(value: unknown, signedIn: boolean): LibraryView {
  if (value === "saved") return "saved";
  if (value === "shared" && signedIn) return "shared";
  return "docs";
}
