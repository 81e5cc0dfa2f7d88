// CORS with credentials for the application's own origin and for pages served from loopback.

const LOOPBACK = /^http:\/\/(127\.0\.0\.1|localhost|\[::1\])(:\d+)?$/;

/** @param {string | undefined} origin */
export const allowedOrigin = (origin) =>
  origin !== undefined && (origin === "app://main" || LOOPBACK.test(origin));

/**
 * Adds the CORS headers; answers a preflight itself. Returns true when the request is done.
 * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res
 */
export function cors(req, res) {
  const origin = req.headers.origin;
  if (allowedOrigin(origin)) {
    res.setHeader(
      "access-control-allow-origin",
      /** @type {string} */ (origin),
    );
    res.setHeader("access-control-allow-credentials", "true");
    res.setHeader(
      "access-control-expose-headers",
      "grpc-status, grpc-message, retry-after-seconds, connect-content-encoding, content-encoding",
    );
    res.setHeader("vary", "Origin");
  }
  if (req.method !== "OPTIONS" || !req.headers["access-control-request-method"])
    return false;
  if (allowedOrigin(origin)) {
    res.setHeader(
      "access-control-allow-methods",
      "GET, POST, PUT, PATCH, DELETE, OPTIONS",
    );
    res.setHeader(
      "access-control-allow-headers",
      req.headers["access-control-request-headers"] ?? "*",
    );
    res.setHeader("access-control-max-age", "600");
  }
  res.writeHead(204).end();
  return true;
}
