// Rendered exports at their signed addresses; the address is the only credential, as for a plain download.
import { Router } from 'express';
import { EXPORT_FORMATS, exportSigned } from '../graphql/resolvers/exports.ts';
import type { Store } from '../store/database.ts';
import type { UrlSigner } from '../uploads/signing.ts';
import { toHtml, toMarkdown, toPdf, type ExportSource } from './render.ts';
import type { PageRecord } from '../store/records.ts';

export interface ExportHost {
  store(): Store;
  signer: UrlSigner;
  pagesOf(docId: string): { pages: PageRecord[]; pathOf: (page: PageRecord) => string };
}

const TYPES = { md: 'text/markdown; charset=utf-8', html: 'text/html; charset=utf-8', pdf: 'application/pdf' } as const;

export function exportRoutes(host: ExportHost): Router {
  const router = Router();
  router.get('/exports/:docId/doc.:extension', async (req, res, next) => {
    const extension = String(req.params.extension) as keyof typeof TYPES;
    const query = new URL(req.originalUrl, 'http://localhost').searchParams;
    const pagePath = query.get('page') ?? '';
    if (!(Object.values(EXPORT_FORMATS) as string[]).includes(extension) || !host.signer.verify('GET', exportSigned(req.path, pagePath), query)) {
      return void res.status(403).json({ error: 'The export address is not valid' });
    }
    const doc = host.store().docs.get(String(req.params.docId));
    if (doc === undefined || doc.deleted !== null) return void res.status(404).json({ error: 'No such doc' });
    const { pages, pathOf } = host.pagesOf(doc.id);
    const page = pagePath === '' ? null : (pages.find((p) => pathOf(p) === pagePath) ?? undefined);
    if (page === undefined) return void res.status(404).json({ error: 'No such page' });
    const source: ExportSource = { doc, pages, page };
    try {
      const body = extension === 'pdf' ? await toPdf(source) : extension === 'html' ? toHtml(source) : toMarkdown(source);
      res.set('Cache-Control', 'no-store').type(TYPES[extension]).send(body);
    } catch (error) {
      next(error);
    }
  });
  return router;
}
