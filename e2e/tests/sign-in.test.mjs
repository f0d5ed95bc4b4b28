// @ts-check
import { test } from '../lib/runner.mjs';

test.pending(
  'signs in through the system browser against the provider and reports the session',
  'waits for the native sign-in (begin_auth, loopback callback listener, token exchange) and its sign-in screen',
);
