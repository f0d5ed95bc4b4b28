// The payment provider's pages as the stand-in shows them: a checkout that activates the plan on "Pay", and a
// payout onboarding page that completes the account.
import { Router } from 'express';
import { formOf } from '../http/form-body.ts';
import { escapeHtml, page } from '../http/html.ts';
import type { Store } from '../store/database.ts';

export const APP_ORIGIN = 'app://localhost';

export interface PaymentPagesHost {
  store(): Store;
  activate(userId: string, vendorId: string, checkoutId: string): void;
}


function plansUrl(params: Record<string, string>): string {
  return `${APP_ORIGIN}/plans?${new URLSearchParams(params)}`;
}

export function paymentPages(host: PaymentPagesHost): Router {
  const router = Router();
  router.get('/checkout/:id', (req, res) => {
    const checkout = host.store().checkouts.get(String(req.params.id));
    if (checkout === undefined) return void res.status(404).type('html').send(page('Not found', '<h1>Not found</h1>'));
    const id = escapeHtml(checkout.id);
    res.type('html').send(
      page(
        'Checkout',
        `<h1>Checkout</h1><p>Subscription: ${escapeHtml(checkout.vendorId)}</p>
<form method="post" action="/checkout/${id}/complete"><button type="submit" name="outcome" value="paid">Pay</button>
<button type="submit" name="outcome" value="canceled">Cancel</button></form>`,
      ),
    );
  });
  router.post('/checkout/:id/complete', (req, res) => {
    const checkout = host.store().checkouts.get(String(req.params.id));
    if (checkout === undefined || checkout.status !== 'OPEN') return void res.status(404).type('html').send(page('Not found', '<h1>Not found</h1>'));
    const paid = formOf(res)?.get('outcome') === 'paid';
    host.store().checkouts.update(checkout.id, { status: paid ? 'PAID' : 'CANCELED' });
    if (paid) host.activate(checkout.userId, checkout.vendorId, checkout.id);
    const back = paid
      ? plansUrl({ checkout: 'success', session_id: checkout.id, ...(checkout.redirect ? { redirect: checkout.redirect } : {}) })
      : plansUrl({ checkout: 'canceled' });
    // The web view refuses an HTTP redirect to the app's own scheme, so the page sends the user back itself.
    const target = escapeHtml(back);
    res
      .type('html')
      .send(
        page(
          paid ? 'Payment complete' : 'Checkout canceled',
          `<h1>${paid ? 'Payment complete' : 'Checkout canceled'}</h1><p><a id="return" href="${target}">Return to the app</a></p>`,
          `<meta http-equiv="refresh" content="0;url=${target}">`,
        ),
      );
  });
  router.get('/payouts/:id/onboarding', (req, res) => {
    const payout = host.store().payouts.get(String(req.params.id));
    if (payout === undefined) return void res.status(404).type('html').send(page('Not found', '<h1>Not found</h1>'));
    const data = (payout.serviceData ?? {}) as Record<string, unknown>;
    host.store().payouts.update(payout.id, {
      serviceData: { ...data, chargesEnabled: true, payoutsEnabled: true, requirements: { disabledReason: null, pastDue: [] } },
    });
    res.type('html').send(page('Payout account', '<h1>Your payout account is ready</h1><p>You can close this page.</p>'));
  });
  return router;
}
