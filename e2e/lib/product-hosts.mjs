// @ts-check
// The host names the program and its web view reach, from the maker's settings, and their origins.
import { readFileSync } from 'node:fs';

/**
 * @param {string} settingsPath maker-settings.json
 */
export function productHosts(settingsPath) {
  const settings = JSON.parse(readFileSync(settingsPath, 'utf8'));
  const domain = String(settings.productDomain);
  const api = `api.${domain}`;
  const chat = Object.values(settings.chatEndpoints ?? {}).map((url) => new URL(String(url)).hostname);
  const all = [...new Set([domain, api, String(settings.stagingApiHost), String(settings.updateHost), ...chat])];
  return {
    api,
    web: domain,
    update: String(settings.updateHost),
    /** Every product host; all of them resolve to the loopback stand-in, so nothing leaves the machine. */
    all,
    origin: (/** @type {string} */ host) => `https://${host}`,
  };
}
