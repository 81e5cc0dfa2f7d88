// The client's identity, stamped on every request to the service.
import { version } from "../../../../package.json";
import { clientPlatform } from "../../platform";

/** The client's version, from the package information. */
export const CLIENT_VERSION: string = version;

/** The referrer's origin when the page was opened from another host over http or https. */
function signupReferrer(): string | undefined {
  if (typeof document === "undefined" || !document.referrer) return undefined;
  try {
    const referrer = new URL(document.referrer);
    const web = referrer.protocol === "http:" || referrer.protocol === "https:";
    return web && referrer.host !== window.location.host ? referrer.origin : undefined;
  } catch {
    return undefined;
  }
}

/** A copy of the given headers with the client's platform, version and, if any, sign-up referrer. */
export function withClientHeaders(headers: HeadersInit | undefined): Headers {
  const result = new Headers(headers);
  result.set("X-Client-Platform", clientPlatform);
  result.set("X-Client-Version", CLIENT_VERSION);
  const referrer = signupReferrer();
  if (referrer) result.set("X-Signup-Referrer", referrer);
  return result;
}
