import type { PageRecord } from '../../store/records.ts';
import type { RequestContext } from '../context.ts';
import { docPages, pathSlugs } from './docs.ts';

export const pageResolvers = {
  Page: {
    hasChildren: (page: PageRecord, _: unknown, ctx: RequestContext) => ctx.store.pages.where({ parentPageId: page.id }).length > 0,
    pathSlugs: (page: PageRecord, _: unknown, ctx: RequestContext) => pathSlugs(docPages(ctx, page.docId), page),
  },
};
