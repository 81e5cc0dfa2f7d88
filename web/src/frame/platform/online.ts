// Whether the network is up, as the web view says; outside a browser it counts as up.
export function isOnline(): boolean {
  return typeof navigator === "undefined" || navigator.onLine !== false;
}
