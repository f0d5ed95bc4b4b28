import { escapeHtml, page } from '../http/html.ts';

export interface SignInFormOptions {
  login?: string;
  failed?: boolean;
  /** Hidden fields posted with the form. */
  carry?: Record<string, string>;
}

/** The e-mail and password form, posted to `action`. */
export function signInPage(action: string, options: SignInFormOptions): string {
  const error = options.failed ? '<p class="error" role="alert">Wrong login or password.</p>' : '';
  const hidden = Object.entries(options.carry ?? {})
    .map(([name, value]) => `<input type="hidden" name="${escapeHtml(name)}" value="${escapeHtml(value)}">`)
    .join('');
  return page(
    'Sign in - Velkora',
    `<h1>Sign in to Velkora</h1>${error}` +
      `<form method="post" action="${escapeHtml(action)}">${hidden}` +
      `<label for="login">Email</label>` +
      `<input id="login" name="login" type="email" autocomplete="username" value="${escapeHtml(options.login ?? '')}" required>` +
      `<label for="password">Password</label>` +
      `<input id="password" name="password" type="password" autocomplete="current-password" required>` +
      `<button type="submit">Sign in</button></form>`,
  );
}

export function loginPage(uid: string, options: { login?: string; failed?: boolean }): string {
  return signInPage(`/interaction/${encodeURIComponent(uid)}/login`, options);
}

export function consentPage(uid: string, clientId: string, scopes: string[]): string {
  const items = scopes.map((s) => `<li>${escapeHtml(s)}</li>`).join('');
  return page(
    'Allow access - Velkora',
    `<h1>Allow access</h1><p><strong>${escapeHtml(clientId)}</strong> asks for:</p><ul>${items}</ul>` +
      `<form method="post" action="/interaction/${escapeHtml(uid)}/confirm"><button type="submit">Allow</button></form>` +
      `<form method="post" action="/interaction/${escapeHtml(uid)}/abort"><button type="submit">Cancel</button></form>`,
  );
}

export function errorPage(out: { error: string; error_description?: string }): string {
  const description = out.error_description === undefined ? '' : `<p>${escapeHtml(out.error_description)}</p>`;
  return page('Sign-in error - Velkora', `<h1>Sign-in error</h1><p><code>${escapeHtml(out.error)}</code></p>${description}`);
}
