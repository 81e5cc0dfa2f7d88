// The update server of the tests and the demo: the release manifest and small font packs.
import { readFileSync } from "node:fs";
import { readUpdateKey, signedRelease } from "./release.mjs";

const FONT = /^\/fonts\/[a-z0-9_]+-[0-9a-f]{12}\.woff2$/;

/** The manifest of a release no newer than the client's own: no update is offered. */
export const CURRENT_RELEASE = {
  version: "1.7.6",
  notes: "",
  pub_date: "2025-01-01T00:00:00Z",
  platforms: {},
};

export class UpdateFiles {
  /** @type {Map<string, {type: string, bytes: Buffer}>} */
  files = new Map();
  font = readFileSync(new URL("../fixtures/font.woff2", import.meta.url));
  /** The update server's own address, for the package URLs of signed releases. */
  baseUrl = "";

  /** @param {string} [keyFile] the build's update-key.secret.json, which signs releases */
  constructor(keyFile) {
    this.keyFile = keyFile;
    this.set({ "/updates/latest.json": CURRENT_RELEASE });
  }

  /**
   * Serves a signed release: the manifest and its package, signed with the build's test key.
   * @param {Parameters<typeof signedRelease>[1]} release
   */
  release(release) {
    if (!this.keyFile)
      throw new Error("release: the double was started without --update-key");
    if (
      typeof release.version !== "string" ||
      typeof release.base64 !== "string"
    ) {
      throw new Error("release: version and base64 are required");
    }
    const files = signedRelease(
      readUpdateKey(this.keyFile),
      release,
      this.baseUrl,
    );
    this.set(files);
    return {
      manifest: `${this.baseUrl}/updates/latest.json`,
      package: files["/updates/latest.json"].platforms,
    };
  }

  /**
   * Replaces files: a JSON value is served as JSON; {base64, type} as those bytes.
   * @param {Record<string, any>} files
   */
  set(files) {
    for (const [path, value] of Object.entries(files)) {
      if (!path.startsWith("/"))
        throw new Error(`update: path must begin with "/": ${path}`);
      if (value && typeof value.base64 === "string") {
        this.files.set(path, {
          type: value.type ?? "application/octet-stream",
          bytes: Buffer.from(value.base64, "base64"),
        });
      } else {
        this.files.set(path, {
          type: "application/json",
          bytes: Buffer.from(JSON.stringify(value)),
        });
      }
    }
  }

  /** @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res @param {URL} url */
  serve(req, res, url) {
    const file =
      this.files.get(url.pathname) ??
      (FONT.test(url.pathname)
        ? { type: "font/woff2", bytes: this.font }
        : undefined);
    if (req.method !== "GET" || !file) {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found");
      return;
    }
    res
      .writeHead(200, {
        "content-type": file.type,
        "content-length": file.bytes.length,
      })
      .end(file.bytes);
  }
}
