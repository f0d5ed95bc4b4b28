// A doc as a file: Markdown as written, HTML through a Markdown renderer, PDF laid out as plain text.
import { Marked } from 'marked';
import { PDFDocument, StandardFonts } from 'pdf-lib';
import { escapeHtml } from '../http/html.ts';
import type { DocRecord, PageRecord } from '../store/records.ts';

export interface ExportSource {
  doc: DocRecord;
  /** The pages to include after the doc's own content, in outline order. */
  pages: PageRecord[];
  /** A single page instead of the whole doc. */
  page: PageRecord | null;
}


export function toMarkdown({ doc, pages, page }: ExportSource): string {
  const title = (page?.isRoot === false ? page.name : doc.name) ?? 'Untitled';
  const parts = [`# ${title}`, (page === null ? doc.content : page.content) ?? ''];
  if (page === null) for (const sub of pages.filter((p) => !p.isRoot)) parts.push(`## ${sub.name ?? 'Untitled'}`, sub.content ?? '');
  return `${parts.filter((part) => part.trim() !== '').join('\n\n').trim()}\n`;
}

// Components and raw HTML in the text are shown as text, never passed through as markup.
const markdown = new Marked({ renderer: { html: ({ text }) => escapeHtml(text) } });

export function toHtml(source: ExportSource): string {
  const body = markdown.parse(toMarkdown(source), { async: false });
  const title = escapeHtml(source.doc.name ?? 'Untitled');
  return `<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>${title}</title></head><body>\n${body}</body></html>\n`;
}

/** Only what the standard PDF fonts can draw; anything else becomes "?". */
function drawable(text: string): string {
  return text.replace(/\t/g, '    ').replace(/[^\x20-\x7e\xa0-\xff]/g, '?');
}

function wrap(line: string, width: number, measure: (text: string) => number): string[] {
  const words = line.split(' ');
  const lines: string[] = [];
  let current = '';
  for (const word of words) {
    const next = current === '' ? word : `${current} ${word}`;
    if (measure(next) <= width || current === '') current = next;
    else {
      lines.push(current);
      current = word;
    }
  }
  lines.push(current);
  return lines;
}

export async function toPdf(source: ExportSource): Promise<Buffer> {
  const pdf = await PDFDocument.create();
  pdf.setTitle(drawable(source.doc.name ?? 'Untitled'));
  const font = await pdf.embedFont(StandardFonts.Helvetica);
  const size = 11;
  const leading = 15;
  const margin = 56;
  let page = pdf.addPage();
  let y = page.getHeight() - margin;
  const width = page.getWidth() - 2 * margin;
  for (const raw of toMarkdown(source).split('\n')) {
    for (const line of wrap(drawable(raw), width, (text) => font.widthOfTextAtSize(text, size))) {
      if (y < margin) {
        page = pdf.addPage();
        y = page.getHeight() - margin;
      }
      page.drawText(line, { x: margin, y, size, font });
      y -= leading;
    }
  }
  return Buffer.from(await pdf.save());
}
