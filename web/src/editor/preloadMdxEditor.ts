// The editor's code is large: it is fetched when first needed, or earlier when a screen warms it.

type EditorModule = typeof import("./rich/MdxEditor");

let pending: Promise<EditorModule> | null = null;

/** Starts loading the editor once and answers the pending load; a failed load is forgotten so the next call retries. */
export function preloadMdxEditor(): Promise<EditorModule> {
  if (!pending) {
    pending = import("./rich/MdxEditor");
    pending.catch(() => {
      pending = null;
    });
  }
  return pending;
}
