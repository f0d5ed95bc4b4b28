// The page router of the app directory exists only inside a Next page; tests get this one instead, which moves
// the jsdom history the way client-side navigation does. Installed for every test by jsdomSetup.ts.
import { vi } from "vitest";

let pageParams: Record<string, string | string[]> = {};

/** The framework's path parameters of the page under test (the literal `desktop-route` on a desktop page). */
export function setPageParams(params: Record<string, string | string[]>): void {
  pageParams = params;
}

export const pageRouter = {
  push: vi.fn((href: string) => window.history.pushState({}, "", href)),
  replace: vi.fn((href: string) => window.history.replaceState({}, "", href)),
  back: vi.fn(() => window.history.back()),
  forward: vi.fn(() => window.history.forward()),
  refresh: vi.fn(),
  prefetch: vi.fn(),
};

export function resetPageRouter(): void {
  pageParams = {};
  for (const fn of Object.values(pageRouter)) fn.mockClear();
}

export const pageNavigationMock = {
  useRouter: () => pageRouter,
  usePathname: () => window.location.pathname,
  useParams: () => pageParams,
  useSearchParams: () => new URLSearchParams(window.location.search),
};
