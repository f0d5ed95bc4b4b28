/** Sends the page to another address (the app's deep link, a provider's sign-in or checkout page). */
export function sendBrowserTo(url: string): void {
  window.location.assign(url);
}
