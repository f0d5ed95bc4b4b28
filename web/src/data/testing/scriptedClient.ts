// An Apollo client over the service cache whose link answers each operation from a script and counts the calls.
import { ApolloClient, ApolloLink, Observable, type NormalizedCacheObject } from "@apollo/client";
import { createServiceCache } from "@/data/client/cache";

/** Each operation's answer, or a promise of it for an answer held back until the test lets it go. */
export type Script = Record<string, (variables: Record<string, unknown>) => Record<string, unknown> | Promise<Record<string, unknown>>>;

export interface ScriptedClient {
  client: ApolloClient<NormalizedCacheObject>;
  /** How often each operation reached the link. */
  calls: Record<string, number>;
}

export function createScriptedClient(script: Script): ScriptedClient {
  const calls: Record<string, number> = {};
  const link = new ApolloLink(
    (operation) =>
      new Observable((observer) => {
        calls[operation.operationName] = (calls[operation.operationName] ?? 0) + 1;
        const answer = script[operation.operationName];
        if (!answer) {
          observer.error(new Error(`No scripted answer for ${operation.operationName}`));
          return;
        }
        // Answers arrive on a later turn, as from the network; an answer that throws is a failed request.
        setTimeout(() => {
          new Promise<Record<string, unknown>>((resolve) => resolve(answer(operation.variables))).then(
            (data) => {
              observer.next({ data });
              observer.complete();
            },
            (error: unknown) => observer.error(error),
          );
        }, 0);
      }),
  );
  return { client: new ApolloClient({ link, cache: createServiceCache(), devtools: { enabled: false } }), calls };
}
