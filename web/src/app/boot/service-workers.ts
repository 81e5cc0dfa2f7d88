// Inside the shell no service worker may serve the page: every registration is removed.

export async function removeServiceWorkers(): Promise<void> {
  try {
    const sw = navigator.serviceWorker;
    if (!sw) return;
    for (const registration of await sw.getRegistrations()) await registration.unregister();
    sw.controller?.postMessage({ type: "SKIP_WAITING" });
  } catch {
    // ignored
  }
}
