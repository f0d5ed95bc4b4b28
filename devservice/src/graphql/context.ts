import type { Actor } from '../access/roles.ts';
import type { Store } from '../store/database.ts';
import type { UrlSigner } from '../uploads/signing.ts';
import type { Usage } from '../usage/usage.ts';
import { ChangeLog } from './changes.ts';
import type { CardProvider } from '../payments/card-provider.ts';
import type { PreviewRenders } from '../previews/preview-renders.ts';

/** What every resolver gets: the store, the caller, and the service's own settings. */
export interface ServiceEnvironment {
  store: Store;
  /** Origin of the API host, where uploads, exports and the realtime socket live. */
  apiOrigin: string;
  signer: UrlSigner;
  usage: Usage;
  /** The payment provider's card side: tokens, charge outcomes, next actions. */
  cardProvider: CardProvider;
  /** Doc previews being rendered. */
  previews: PreviewRenders;
}

export interface RequestContext extends ServiceEnvironment {
  actor: Actor;
  changes: ChangeLog;
  /** Accounts whose e-mail and phone the caller may see in this request (they matched the caller's own search). */
  revealedContacts: Set<string>;
}

export function requestContext(environment: ServiceEnvironment, actor: Actor): RequestContext {
  return { ...environment, actor, changes: new ChangeLog(), revealedContacts: new Set() };
}
