import express, { type Express, type NextFunction, type Request, type Response } from 'express';
import { createLocalJWKSet } from 'jose';
import type Provider from 'oidc-provider';
import { Faults } from './control/faults.ts';
import { controlApp } from './control/control-api.ts';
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

export interface DevServiceOptions {
  /** Origin of the API host, e.g. https://api.velkora.com; the issuer is this origin + "/oidc". */
  apiOrigin: string;
  /** Origin of the update host, used in the package URLs handed to tests. */
  updateOrigin: string;
  /** The one password of the test accounts. */
  password: string;
  /** Page origins allowed to call the API from a web view. */
  corsOrigins?: string[];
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
  readonly faults = new Faults();
  readonly tokenAnswers = new ForcedTokenAnswers();
  readonly accounts: AccountDirectory;
  readonly productApp: Express;
  readonly controlApp: Express;
  readonly #keys: SigningKeys;
  readonly #options: DevServiceOptions;
  #idp: IdentityProvider;
  #providerCallback: ReturnType<Provider['callback']>;
  #rs: DpopResourceServer;
  readonly #updates = new UpdateHost();
  #clockOffset = 0;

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
    this.productApp = this.#productApp();
    this.controlApp = controlApp(this);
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
    this.requests.clear();
    this.faults.clear();
    this.tokenAnswers.clear();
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
    app.use('/rs', corsFor(this.#options.corsOrigins ?? ['app://localhost']));
    app.use(whoamiRoutes(() => this.#rs));
    app.use(this.#updates.routes());
    app.use(authCompleteRoutes());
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
