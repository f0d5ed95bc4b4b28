// The stages every query and mutation passes through on its way to the service.
import { ApolloLink, HttpLink, Observable, type FetchResult, type Operation } from "@apollo/client";
import { onError, type ErrorResponse } from "@apollo/client/link/error";
import { RetryLink } from "@apollo/client/link/retry";
import { getMainDefinition } from "@apollo/client/utilities";
import type { DocumentNode } from "graphql";
import { isNetworkError } from "./networkError";

export type LinkFailureKind = "graphql" | "server" | "network" | "other";

interface LinkFailure {
  kind: LinkFailureKind;
  operation: Operation;
  response: ErrorResponse;
}

export type LinkFailureObserver = (failure: LinkFailure) => void;

export function classifyLinkFailure(response: ErrorResponse): LinkFailureKind {
  if (response.graphQLErrors && response.graphQLErrors.length > 0) return "graphql";
  const error = response.networkError as { statusCode?: unknown; response?: unknown } | null | undefined;
  if (error && (error.statusCode !== undefined || error.response !== undefined)) return "server";
  if (isNetworkError(error)) return "network";
  return "other";
}

/** Tells the observers what kind of failure passed; results and errors themselves go on unchanged. */
export function createErrorObserverLink(observers: readonly LinkFailureObserver[]): ApolloLink {
  return onError((response) => {
    const failure = { kind: classifyLinkFailure(response), operation: response.operation, response };
    for (const observer of observers) observer(failure);
  });
}

/** Stamps the start time into the context; nothing reaches the caller once the operation has ended. */
export function createTimingLink(now: () => number = Date.now): ApolloLink {
  return new ApolloLink(
    (operation, forward) =>
      new Observable<FetchResult>((observer) => {
        operation.setContext({ start: now() });
        let ended = false;
        const subscription = forward(operation).subscribe({
          next: (result) => {
            if (!ended) observer.next(result);
          },
          error: (error) => {
            if (ended) return;
            ended = true;
            observer.error(error);
          },
          complete: () => {
            if (ended) return;
            ended = true;
            observer.complete();
          },
        });
        return () => {
          ended = true;
          subscription.unsubscribe();
        };
      }),
  );
}

export function isOperationOfType(query: DocumentNode, type: "query" | "mutation" | "subscription"): boolean {
  const definition = getMainDefinition(query);
  return definition.kind === "OperationDefinition" && definition.operation === type;
}

/** Queries that never got an answer are sent up to three times in all; mutations never twice. */
export function createRetryLink(): ApolloLink {
  return new RetryLink({
    delay: { initial: 300, max: 2000, jitter: true },
    attempts: {
      max: 3,
      retryIf: (error, operation) => isOperationOfType(operation.query, "query") && isNetworkError(error),
    },
  });
}

export function createDeviceHeaderLink(deviceId: () => string | null): ApolloLink {
  return new ApolloLink((operation, forward) => {
    const id = deviceId();
    if (id) {
      operation.setContext(({ headers }: { headers?: Record<string, string> }) => ({
        headers: { ...headers, "X-Api-Key": id },
      }));
    }
    return forward(operation);
  });
}

export function createServiceHttpLink(uri: string, fetchFunction: typeof fetch): HttpLink {
  return new HttpLink({
    uri,
    fetch: fetchFunction,
    includeExtensions: true,
    headers: {
      accept: "application/graphql-response+json,application/json;q=0.9",
      "Apollo-Require-Preflight": "true",
    },
  });
}
