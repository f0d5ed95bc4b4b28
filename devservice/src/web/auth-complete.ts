import { Router } from 'express';
import { page, PAGE_SECURITY_POLICY } from '../http/html.ts';

export const AUTH_COMPLETE_PATH = '/desktop/auth/complete';

/** The web site's page that the system browser shows at the end of a desktop sign-in. */
export function authCompleteRoutes(): Router {
  const router = Router();
  router.get(AUTH_COMPLETE_PATH, (_req, res) => {
    res.set('Content-Security-Policy', PAGE_SECURITY_POLICY);
    res.type('html').send(
      page(
        'Signed in to Velkora - Velkora',
        '<main data-testid="DesktopAuthCompleteScreen"><h1>You\'re signed in</h1>' +
          '<p>Authentication is complete in the website and Velkora desktop app.</p>' +
          '<p><a data-testid="DesktopAuthCompleteScreen.OpenApp" href="velkora://">Open Velkora</a></p></main>',
      ),
    );
  });
  return router;
}
