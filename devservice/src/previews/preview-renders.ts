// Document previews the stand-in is still rendering: a doc's preview reads PROCESSING for a set number of answers,
// then READY with a light and a dark picture stored as public uploads.
import type { Store } from '../store/database.ts';
import type { DocRecord } from '../store/records.ts';

export interface DocPreviewNode {
  status: 'PROCESSING' | 'READY';
  revision: string;
  lightUrl: string | null;
  darkUrl: string | null;
}

interface Render {
  processingAnswers: number;
  revision: string;
  lightUploadId: string;
  darkUploadId: string;
}

const THEMES = { light: { background: '#e8f0fe', ink: '#1a3d7c' }, dark: { background: '#18223a', ink: '#c9dafc' } } as const;

/** A 600 x 314 picture with the doc's name, in the card's aspect ratio. */
function previewPicture(name: string, theme: keyof typeof THEMES): Buffer {
  const { background, ink } = THEMES[theme];
  const text = name.replace(/[<>&"']/g, (c) => `&#${c.charCodeAt(0)};`);
  return Buffer.from(
    `<svg xmlns="http://www.w3.org/2000/svg" width="600" height="314" viewBox="0 0 600 314"><rect width="600" height="314" fill="${background}"/>` +
      `<text x="300" y="170" font-family="sans-serif" font-size="36" text-anchor="middle" fill="${ink}">${text}</text></svg>`,
  );
}

export class PreviewRenders {
  #renders = new Map<string, Render>();

  /** Starts rendering the doc's preview: the next `processingAnswers` answers read PROCESSING, later ones READY. */
  start(store: Store, doc: DocRecord, processingAnswers: number): void {
    const revision = `rev-${Date.now()}`;
    const created = new Date().toISOString();
    const uploadIds = (['light', 'dark'] as const).map((theme) => {
      const id = `preview_${doc.id}_${theme}_${revision}`;
      store.uploads.insert({
        id, mimeType: 'image/svg+xml', access: 'PUBLIC', docId: doc.id, fieldName: null, originalName: null, extension: 'svg',
        userId: doc.userId, deviceId: doc.deviceId, bytes: previewPicture(doc.name ?? 'Untitled', theme), created,
      });
      return id;
    });
    this.#renders.set(doc.id, { processingAnswers, revision, lightUploadId: uploadIds[0]!, darkUploadId: uploadIds[1]! });
  }

  /** The doc's preview as one answer reads it (null when none was started); each PROCESSING answer uses one up. */
  answer(docId: string, uploadUrl: (uploadId: string) => string): DocPreviewNode | null {
    const render = this.#renders.get(docId);
    if (render === undefined) return null;
    if (render.processingAnswers > 0) {
      render.processingAnswers -= 1;
      return { status: 'PROCESSING', revision: render.revision, lightUrl: null, darkUrl: null };
    }
    return { status: 'READY', revision: render.revision, lightUrl: uploadUrl(render.lightUploadId), darkUrl: uploadUrl(render.darkUploadId) };
  }

  clear(): void {
    this.#renders.clear();
  }
}
