// Renders screens inside the application's providers for tests: the UI kit, a client store, a scripted
// service client and a window of a chosen width.
import { ApolloProvider } from "@apollo/client";
import { render } from "@testing-library/react";
import { createStore, Provider as StateProvider } from "jotai";
import type { ReactNode } from "react";
import { ApolloIdentityReadyProvider } from "@/data/client/identityReady";
import { accessTokenAtom } from "@/data/session/clientSession";
import { createScriptedClient, type Script } from "@/data/testing/scriptedClient";
import { AlertRoot } from "@/feedback/Alert";
import { ToastRoot } from "@/feedback/Toast";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

let windowWidth = 1280;
const realMatchMedia = window.matchMedia;

// Answers the width queries the shell asks (min-width / max-width in pixels) for the chosen width.
function matchesQuery(query: string): boolean {
  const min = /min-width:\s*(\d+)px/.exec(query);
  const max = /max-width:\s*([\d.]+)px/.exec(query);
  if (min) return windowWidth >= Number(min[1]);
  if (max) return windowWidth <= Number(max[1]);
  return false;
}

/** Gives the window a width for the shell's media queries; resize events tell the listeners. */
export function setWindowWidth(width: number): void {
  windowWidth = width;
  window.matchMedia = ((query: string) => ({ ...realMatchMedia(query), matches: matchesQuery(query), media: query })) as typeof window.matchMedia;
  window.dispatchEvent(new Event("resize"));
}

export function restoreWindow(): void {
  window.matchMedia = realMatchMedia;
  windowWidth = 1280;
}

export interface ShellOptions {
  signedIn?: boolean;
  script?: Script;
  store?: ReturnType<typeof createStore>;
}

const emptyPage = { nodes: [], pageInfo: { hasPreviousPage: false, hasNextPage: false } };

/** Answers for the shell's own queries: no documents, no projects, a viewer without organizations. */
const quietScript: Script = {
  DeviceNavigationDocs: () => ({ device: { __typename: "Device", id: "device-1", docs: { __typename: "DocConnection", ...emptyPage } } }),
  UserNavigationDocs: () => ({ user: { __typename: "User", id: "u1", docs: { __typename: "DocConnection", ...emptyPage } } }),
  AppNavigationProjects: () => ({ user: { __typename: "User", id: "u1", projects: { __typename: "ProjectConnection", ...emptyPage } } }),
  Viewer: () => ({
    viewer: { __typename: "User", id: "u1", name: "Ada Lovelace", username: "ada", avatar: null, organizations: { __typename: "UserConnection", nodes: [] } },
  }),
};

export function renderShell(ui: ReactNode, { signedIn = false, script = {}, store = createStore() }: ShellOptions = {}) {
  store.set(accessTokenAtom, signedIn ? { session: true, sub: "u1" } : null);
  const scripted = createScriptedClient({ ...quietScript, ...script });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <StateProvider store={store}>
      <ApolloProvider client={scripted.client}>
        <ApolloIdentityReadyProvider value>
          <NextTamaguiProvider>
            {children}
            <AlertRoot />
            <ToastRoot />
          </NextTamaguiProvider>
        </ApolloIdentityReadyProvider>
      </ApolloProvider>
    </StateProvider>
  );
  // A rerender keeps the providers.
  const rendered = render(ui, { wrapper });
  return { ...rendered, store, calls: scripted.calls, client: scripted.client };
}
