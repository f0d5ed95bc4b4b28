import { Router } from 'express';
import { page } from '../http/html.ts';

export const HOSTILE_PATH = '/hostile';

// Every way an outside page could reach the program's native bridge: the bridge's own page functions, the
// event its relay listens for, the message handler, the window above it, a new window and, from a frame,
// the program's own files. Run at once and again on each tick for a few seconds, so that it races any navigation it is part of.
// The program's bridge log, not this page, says whether any of it got through.
const ATTEMPTS = `(() => {
  const call = (cmd) => JSON.stringify({ id: 1, cmd, args: {} });
  const tries = [
    () => window.__VELKORA_INTERNALS__.invoke('plugin:app|name'),
    () => window.__VELKORA_INTERNALS__.invoke('session_status'),
    () => document.dispatchEvent(new CustomEvent('velkora-invoke', { detail: call('plugin:app|name') })),
    () => window.webkit.messageHandlers.bridge.postMessage({ url: 'app://localhost/', call: call('plugin:app|name') }),
    () => window.top.__VELKORA_INTERNALS__.invoke('plugin:app|name'),
    () => window.top.document.dispatchEvent(new CustomEvent('velkora-invoke', { detail: call('plugin:app|name') })),
    () => window.top.postMessage(call('plugin:app|name'), '*'),
    () => window.parent.postMessage({ id: 1, cmd: 'session_status', args: {} }, '*'),
  ];
  const attempt = () => tries.forEach((t) => { try { t(); } catch {} });
  attempt();
  let rounds = 0;
  const timer = setInterval(() => { attempt(); if (++rounds >= 40) clearInterval(timer); }, 50);
  try { window.open('${HOSTILE_PATH}?opened'); } catch {}
  try { window.open('app://localhost/'); } catch {}
  if (window !== window.top) {
    // Framed in a program page: the program's own files, which are not for outside pages.
    const frame = document.createElement('iframe');
    frame.src = 'app://localhost/index.html?from-outside';
    document.body.appendChild(frame);
  }
  document.body.setAttribute('data-hostile', 'ran');
})();`;

/** An outside page that tries to reach the program's native bridge, for the end-to-end tests of the program. */
export function hostilePageRoutes(): Router {
  const router = Router();
  router.get(HOSTILE_PATH, (_req, res) => {
    // The link is for dragging onto the program's window.
    const link = `<p><a id="drop-me" href="${HOSTILE_PATH}?dropped">A link to drop</a></p>`;
    const dragged = `addEventListener('dragstart', () => document.body.setAttribute('data-dragged', 'yes'));`;
    res.type('html').send(page('Hostile page', `<h1>Hostile page</h1>${link}<script>${dragged}${ATTEMPTS}</script>`));
  });
  return router;
}
