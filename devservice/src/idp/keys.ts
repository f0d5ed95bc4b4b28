import { randomUUID } from 'node:crypto';
import { exportJWK, generateKeyPair, type JWK } from 'jose';

export interface SigningKeys {
  /** Private keys for the provider. */
  private: JWK[];
  /** The public halves, for verifiers in the same process. */
  public: JWK[];
}

// Made anew at every start: nothing that signs tokens is ever stored or committed.
export async function generateSigningKeys(): Promise<SigningKeys> {
  const keys = await Promise.all(
    (['RS256', 'ES256'] as const).map(async (alg) => {
      const { privateKey, publicKey } = await generateKeyPair(alg, { extractable: true });
      const meta = { kid: `${alg.toLowerCase()}-${randomUUID()}`, alg, use: 'sig' };
      return { priv: { ...(await exportJWK(privateKey)), ...meta }, pub: { ...(await exportJWK(publicKey)), ...meta } };
    }),
  );
  return { private: keys.map((k) => k.priv), public: keys.map((k) => k.pub) };
}
