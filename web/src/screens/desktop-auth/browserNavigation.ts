/** Sends the browser to another address (the app's deep link, the provider's sign-in page). */
export function sendBrowserTo(url: string): void {
  window.location.assign(url);
}
