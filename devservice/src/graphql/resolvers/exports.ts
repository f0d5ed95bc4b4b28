// Export addresses: signed, short-lived, fetched with a plain GET and no credentials.
import type { DocRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';

export const EXPORT_TTL_SECONDS = 600;
export const EXPORT_FORMATS = { MARKDOWN: 'md', HTML: 'html', PDF: 'pdf' } as const;
export type ExportFormat = keyof typeof EXPORT_FORMATS;

export function exportPath(docId: string, format: ExportFormat): string {
  return `/exports/${encodeURIComponent(docId)}/doc.${EXPORT_FORMATS[format]}`;
}

/** What the signature covers: the path and the page path, so neither can be swapped. */
export function exportSigned(path: string, pagePath: string): string {
  return `${path}|${pagePath}`;
}

export function exportUrl(ctx: RequestContext, doc: DocRecord, format: string, pagePath: string[]): string {
  const path = exportPath(doc.id, format as ExportFormat);
  const page = pagePath.join('/');
  const query = new URLSearchParams(ctx.signer.sign('GET', exportSigned(path, page), EXPORT_TTL_SECONDS));
  if (page !== '') query.set('page', page);
  return `${ctx.apiOrigin}${path}?${query}`;
}
