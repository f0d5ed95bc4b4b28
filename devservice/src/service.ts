import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import express, { type Express, type NextFunction, type Request, type Response } from 'express';
import type { GraphQLSchema } from 'graphql';
import { createLocalJWKSet } from 'jose';
import type Provider from 'oidc-provider';
import { CHAT_PATHS, ChatScripts, chatRoutes } from './chat/chat-endpoint.ts';
import { Faults } from './control/faults.ts';
import { OperationFaults } from './control/operation-faults.ts';
import { exportRoutes } from './export/routes.ts';
import { requestContext, type ServiceEnvironment } from './graphql/context.ts';
import { executableSchema } from './graphql/executable.ts';
import { GRAPHQL_PATH, graphqlRoutes, TICKET_PATH } from './graphql/http.ts';
import { docPages, pathSlugs } from './graphql/resolvers/docs.ts';
import { subscribe } from './graphql/resolvers/payments.ts';
import { settleCharge } from './graphql/resolvers/payments.ts';
import { CardProvider } from './payments/card-provider.ts';
import { paymentPages } from './payments/pages.ts';
import { PreviewRenders } from './previews/preview-renders.ts';
import { Notifier } from './realtime/notifier.ts';
import { REALTIME_PATH, RealtimeServer } from './realtime/server.ts';
import { Tickets } from './realtime/tickets.ts';
import { OpenData } from './open-data/open-data.ts';
import { SPEECH_PATH, speechRoutes } from './speech/speech-endpoint.ts';
import { Store } from './store/database.ts';
import { seed } from './store/seed.ts';
import { uploadRoutes } from './uploads/routes.ts';
import { UrlSigner } from './uploads/signing.ts';
import { PlanSwitches, type PlanSwitch } from './usage/plan-switch.ts';
import { Usage } from './usage/usage.ts';
import { corsFor } from './http/cors.ts';
import { captureForm } from './http/form-body.ts';
import { page } from './http/html.ts';
import { RequestLog } from './http/request-log.ts';
import { AccountDirectory } from './idp/accounts.ts';
import { ForcedTokenAnswers } from './idp/forced-token-answers.ts';
import { interactionRoutes } from './idp/interactions.ts';
import { generateSigningKeys, type SigningKeys } from './idp/keys.ts';
import {
  API_RESOURCE,
  createIdentityProvider,
  DEFAULT_PROVIDER_SETTINGS,
  type IdentityProvider,
  type ProviderSettings,
} from './idp/provider.ts';
import { DpopResourceServer } from './rs/dpop-resource-server.ts';
import { whoamiRoutes } from './rs/whoami.ts';
import { UpdateHost } from './update/update-host.ts';
import { authCompleteRoutes } from './web/auth-complete.ts';
import { hostilePageRoutes } from './web/hostile-page.ts';
import { WebsiteSessions, websiteSessionRoutes } from './web/website-session.ts';

export interface DevServiceOptions {
  /** Origin of the API host, e.g. https://api.velkora.com; the issuer is this origin + "/oidc". */
  apiOrigin: string;
  /** Origin of the update host, used in the package URLs handed to tests. */
  updateOrigin: string;
  /** The one password of the test accounts. */
  password: string;
  /** Page origins allowed to call the API from a web view. */
  corsOrigins?: string[];
  /** The SQLite file of the service's data; in memory when absent. An empty file is seeded. */
  dataFile?: string;
}

export interface ResourceServerSettings {
  requireNonce?: boolean;
  rotateNonce?: boolean;
  clockOffsetSeconds?: number;
}

/** One stand-in of the platform's hosts: identity provider, API resource server, update host, web site pages. */
export class DevService {
  readonly issuer: string;
  readonly requests = new RequestLog();
  readonly websiteSessions = new WebsiteSessions();
  readonly faults = new Faults();
  readonly tokenAnswers = new ForcedTokenAnswers();
  readonly accounts: AccountDirectory;
  readonly productApp: Express;
  readonly #keys: SigningKeys;
  readonly #options: DevServiceOptions;
  #idp: IdentityProvider;
  #providerCallback: ReturnType<Provider['callback']>;
  #rs: DpopResourceServer;
  readonly #updates = new UpdateHost();
  readonly openData = new OpenData();
  #clockOffset = 0;
  readonly store: Store;
  readonly signer = new UrlSigner();
  readonly usage: Usage;
  readonly notifier = new Notifier();
  readonly tickets = new Tickets();
  readonly operationFaults = new OperationFaults();
  readonly planSwitches = new PlanSwitches();
  readonly chatScripts = new ChatScripts();
  readonly cardProvider = new CardProvider();
  readonly previews = new PreviewRenders();
  readonly schema: GraphQLSchema;
  readonly realtime: RealtimeServer;

  static async create(options: DevServiceOptions): Promise<DevService> {
    return new DevService(options, await generateSigningKeys());
  }

  private constructor(options: DevServiceOptions, keys: SigningKeys) {
    this.#options = options;
    this.#keys = keys;
    this.issuer = `${options.apiOrigin}/oidc`;
    this.accounts = new AccountDirectory(options.password);
    this.#idp = createIdentityProvider(this.issuer, keys, this.accounts, DEFAULT_PROVIDER_SETTINGS);
    this.#providerCallback = this.#idp.provider.callback();
    this.#rs = this.#newResourceServer();
    this.store = new Store(options.dataFile ?? ':memory:');
    if (this.store.users.where({}).length === 0) seed(this.store);
    this.usage = new Usage(this.store);
    this.schema = executableSchema(this.notifier);
    this.realtime = new RealtimeServer({
      schema: this.schema,
      tickets: this.tickets,
      context: (actor) => requestContext(this.environment(), actor),
    });
    this.productApp = this.#productApp();
  }

  get apiOrigin(): string {
    return this.#options.apiOrigin;
  }

  environment(): ServiceEnvironment {
    return { store: this.store, apiOrigin: this.#options.apiOrigin, signer: this.signer, usage: this.usage, cardProvider: this.cardProvider, previews: this.previews };
  }

  /** Where the realtime socket is: the API host, over ws or wss. */
  realtimeEndpoint(): string {
    return `${this.#options.apiOrigin.replace(/^http/, 'ws')}${REALTIME_PATH}`;
  }

  /** WebSocket upgrades of the product listener. */
  handleUpgrade(request: IncomingMessage, socket: Duplex, head: Buffer): void {
    this.realtime.handleUpgrade(request, socket, head);
  }

  /** Puts an account on a plan (null: the free plan), as a finished checkout does. */
  applyPlan(planSwitch: Pick<PlanSwitch, 'userId' | 'servicePlan'>): void {
    if (planSwitch.servicePlan === null) {
      this.store.users.update(planSwitch.userId, { servicePlan: null });
      return;
    }
    const ctx = requestContext(this.environment(), { userId: planSwitch.userId, deviceId: null });
    subscribe(ctx, planSwitch.userId, planSwitch.servicePlan, 'STRIPE', null);
  }

  close(): void {
    this.realtime.stop();
    this.store.close();
  }

  get identityProvider(): IdentityProvider {
    return this.#idp;
  }

  get resourceServer(): DpopResourceServer {
    return this.#rs;
  }

  get updates(): UpdateHost {
    return this.#updates;
  }

  get updateOrigin(): string {
    return this.#options.updateOrigin;
  }

  /** Forgets every grant, session, nonce, fault, forced answer, recorded request and update; applies `settings`. */
  reset(settings: Partial<ProviderSettings> = {}): void {
    this.#idp = createIdentityProvider(this.issuer, this.#keys, this.accounts, {
      ...DEFAULT_PROVIDER_SETTINGS,
      ...settings,
    });
    this.#providerCallback = this.#idp.provider.callback();
    this.#clockOffset = 0;
    this.#rs = this.#newResourceServer();
    this.#updates.clear();
    this.openData.clear();
    this.requests.clear();
    this.websiteSessions.clear();
    this.faults.clear();
    this.tokenAnswers.clear();
    this.store.clear();
    seed(this.store);
    this.realtime.reset();
    this.tickets.clear();
    this.operationFaults.clear();
    this.planSwitches.clear();
    this.chatScripts.clear();
    this.cardProvider.clear();
    this.previews.clear();
  }

  configureResourceServer(settings: ResourceServerSettings): void {
    if (settings.requireNonce !== undefined) this.#rs.requireNonce = settings.requireNonce;
    if (settings.rotateNonce) this.#rs.rotateNonce();
    if (settings.clockOffsetSeconds !== undefined) this.#clockOffset = settings.clockOffsetSeconds;
  }

  #newResourceServer(): DpopResourceServer {
    return new DpopResourceServer({
      issuer: this.issuer,
      audience: API_RESOURCE,
      keys: createLocalJWKSet({ keys: this.#keys.public }),
      clock: () => Math.floor(Date.now() / 1000) + this.#clockOffset,
    });
  }

  #productApp(): Express {
    const app = express();
    app.disable('x-powered-by');
    app.use(captureForm);
    app.use(this.requests.middleware());
    app.use(this.faults.middleware());
    app.use(this.tokenAnswers.middleware(() => this.#idp));
    app.use(interactionRoutes(() => this.#idp, this.accounts));
    app.use('/oidc', (req, res) => this.#providerCallback(req, res));
    const cors = corsFor(this.#options.corsOrigins ?? ['app://localhost']);
    app.use(['/rs', GRAPHQL_PATH, TICKET_PATH, ...CHAT_PATHS, SPEECH_PATH, '/uploads', '/exports', '/provider'], cors);
    app.use(whoamiRoutes(() => this.#rs));
    app.use(
      graphqlRoutes({
        schema: this.schema,
        environment: () => this.environment(),
        resourceServer: () => this.#rs,
        operationFaults: this.operationFaults,
        planSwitches: this.planSwitches,
        notifier: this.notifier,
        tickets: this.tickets,
        realtimeEndpoint: () => this.realtimeEndpoint(),
        applyPlan: (due) => this.applyPlan(due),
      }),
    );
    app.use(chatRoutes({ store: () => this.store, usage: () => this.usage, resourceServer: () => this.#rs, scripts: this.chatScripts }));
    app.use(speechRoutes());
    app.use(this.openData.routes());
    app.use(uploadRoutes({ store: () => this.store, signer: this.signer }));
    app.use(
      exportRoutes({
        store: () => this.store,
        signer: this.signer,
        pagesOf: (docId) => {
          const pages = docPages(requestContext(this.environment(), { userId: null, deviceId: null }), docId);
          return { pages, pathOf: (page) => pathSlugs(pages, page).join('/') };
        },
      }),
    );
    app.use(
      paymentPages({
        store: () => this.store,
        activate: (userId, vendorId) => this.applyPlan({ userId, servicePlan: vendorId }),
      }),
    );
    app.use(this.cardProvider.routes((action) => settleCharge(this.store, action)));
    app.use(this.#updates.routes());
    app.use(authCompleteRoutes());
    app.use(hostilePageRoutes());
    app.use(websiteSessionRoutes(this.websiteSessions, this.accounts));
    app.use((_req, res) => {
      res.status(404).type('html').send(page('Not found', '<h1>Not found</h1>'));
    });
    app.use((error: Error & { status?: number }, _req: Request, res: Response, _next: NextFunction) => {
      const status = error.status ?? 500;
      if (status >= 500) console.error('devservice:', error);
      res.status(status).type('html').send(page('Error', `<h1>Error ${status}</h1>`));
    });
    return app;
  }
}
