import { randomBytes } from 'node:crypto';
import Provider, { type Configuration, type KoaContextWithOIDC } from 'oidc-provider';
import { createMemoryAdapter } from 'oidc-provider/lib/adapters/memory_adapter.js';
import ServerChallenge from 'oidc-provider/lib/helpers/challenge.js';
import type { AccountDirectory } from './accounts.ts';
import type { SigningKeys } from './keys.ts';
import { errorPage } from './views.ts';

export const CLIENT_ID = 'com.velkora.desktop';
export const LOOPBACK_REDIRECT_URI = 'http://127.0.0.1/oauth/callback';
/** The resource indicator of the service's API; graphql and chat are its scopes. */
export const API_RESOURCE = 'urn:velkora:api';
export const RESOURCE_SCOPES = 'graphql chat';

export type SigningAlgorithm = 'ES256' | 'RS256';

export interface ProviderSettings {
  idTokenAlg: SigningAlgorithm;
  accessTokenAlg: SigningAlgorithm;
  accessTokenTtl: number;
}

export const DEFAULT_PROVIDER_SETTINGS: ProviderSettings = {
  idTokenAlg: 'ES256',
  accessTokenAlg: 'RS256',
  accessTokenTtl: 600,
};

export interface IdentityProvider {
  issuer: string;
  provider: Provider;
  /** Issues the same DPoP nonces as the provider, for answers that a test forces. */
  nonces: ServerChallenge;
  settings: ProviderSettings;
}

export function createIdentityProvider(
  issuer: string,
  keys: SigningKeys,
  accounts: AccountDirectory,
  settings: ProviderSettings,
): IdentityProvider {
  const nonceSecret = randomBytes(32);
  const configuration: Configuration = {
    // State lives as long as the process or until the next reset, by design.
    adapter: createMemoryAdapter(),
    clients: [
      {
        client_id: CLIENT_ID,
        application_type: 'native',
        token_endpoint_auth_method: 'none',
        // A native client's loopback redirect matches on any port (RFC 8252 section 7.3).
        redirect_uris: [LOOPBACK_REDIRECT_URI],
        grant_types: ['authorization_code', 'refresh_token'],
        response_types: ['code'],
        dpop_bound_access_tokens: true,
        id_token_signed_response_alg: settings.idTokenAlg,
      },
    ],
    jwks: { keys: keys.private },
    cookies: { keys: [randomBytes(32).toString('base64url')] },
    routes: { revocation: '/revoke' },
    extraParams: ['client_version'],
    pkce: { required: () => true },
    rotateRefreshToken: true,
    findAccount: async (_ctx: KoaContextWithOIDC, sub: string) => {
      const account = accounts.find(sub);
      return account === undefined ? undefined : { accountId: sub, claims: async () => ({ sub }) };
    },
    interactions: { url: async (_ctx: KoaContextWithOIDC, interaction) => `/interaction/${interaction.uid}` },
    renderError: async (ctx: KoaContextWithOIDC, out) => {
      ctx.type = 'html';
      ctx.body = errorPage(out);
    },
    ttl: {
      AccessToken: settings.accessTokenTtl,
      AuthorizationCode: 60,
      IdToken: 3600,
      Interaction: 3600,
      Session: 14 * 24 * 3600,
      Grant: 14 * 24 * 3600,
      RefreshToken: 14 * 24 * 3600,
    },
    features: {
      devInteractions: { enabled: false },
      rpInitiatedLogout: { enabled: false },
      revocation: { enabled: true, allowedPolicy: async (_ctx, client, token) => token.clientId === client.clientId },
      dPoP: { enabled: true, nonceSecret, requireNonce: () => true },
      resourceIndicators: {
        enabled: true,
        defaultResource: async () => API_RESOURCE,
        useGrantedResource: async () => true,
        getResourceServerInfo: async () => ({
          scope: RESOURCE_SCOPES,
          audience: API_RESOURCE,
          accessTokenFormat: 'jwt',
          accessTokenTTL: settings.accessTokenTtl,
          jwt: { sign: { alg: settings.accessTokenAlg } },
        }),
      },
    },
  };
  return {
    issuer,
    provider: new Provider(issuer, configuration),
    nonces: new ServerChallenge(nonceSecret, 'DPoP'),
    settings,
  };
}
