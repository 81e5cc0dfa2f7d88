// Signed releases for the update server: the program packed as the one entry of a zip archive and
// a minisign signature made with the build's test key (tools/make-update-key.mjs), so the
// program's updater accepts it. The secret key stays in the build folder.
import { createHash, createPrivateKey, sign } from "node:crypto";
import { readFileSync } from "node:fs";
import { crc32, deflateRawSync } from "node:zlib";

/** @param {string} file the key pair's update-key.secret.json */
export function readUpdateKey(file) {
  const { keyId, pkcs8 } = JSON.parse(readFileSync(file, "utf8"));
  return {
    keyId: Buffer.from(keyId, "hex"),
    key: createPrivateKey({
      key: Buffer.from(pkcs8, "base64"),
      format: "der",
      type: "pkcs8",
    }),
  };
}

/**
 * A minisign signature file: "Ed" over the bytes, or "ED" (prehashed) over their BLAKE2b-512 hash,
 * with the global signature over the signature and the trusted comment.
 * @param {{keyId: Buffer, key: import("node:crypto").KeyObject}} key @param {Buffer} bytes
 * @param {{prehashed?: boolean, trustedComment?: string}} [options]
 */
export function minisign(key, bytes, options = {}) {
  const prehashed = options.prehashed ?? true;
  const comment =
    options.trustedComment ?? `timestamp:${Math.floor(Date.now() / 1000)}`;
  const message = prehashed
    ? createHash("blake2b512").update(bytes).digest()
    : bytes;
  const signature = sign(null, message, key.key);
  const global = sign(
    null,
    Buffer.concat([signature, Buffer.from(comment)]),
    key.key,
  );
  const line = Buffer.concat([
    Buffer.from(prehashed ? "ED" : "Ed"),
    key.keyId,
    signature,
  ]).toString("base64");
  return `untrusted comment: signature from the quilvane test key\n${line}\ntrusted comment: ${comment}\n${global.toString("base64")}\n`;
}

/** A zip archive of one deflated entry. @param {string} name @param {Buffer} bytes */
export function zipOne(name, bytes) {
  const data = deflateRawSync(bytes);
  const file = Buffer.from(name);
  const crc = crc32(bytes);
  const local = Buffer.alloc(30);
  local.writeUInt32LE(0x04034b50, 0);
  local.writeUInt16LE(20, 4);
  local.writeUInt16LE(8, 8);
  local.writeUInt32LE(crc, 14);
  local.writeUInt32LE(data.length, 18);
  local.writeUInt32LE(bytes.length, 22);
  local.writeUInt16LE(file.length, 26);
  const central = Buffer.alloc(46);
  central.writeUInt32LE(0x02014b50, 0);
  central.writeUInt16LE((3 << 8) | 20, 4); // made on Unix
  central.writeUInt16LE(20, 6);
  central.writeUInt16LE(8, 10);
  central.writeUInt32LE(crc, 16);
  central.writeUInt32LE(data.length, 20);
  central.writeUInt32LE(bytes.length, 24);
  central.writeUInt16LE(file.length, 28);
  central.writeUInt32LE((0o100755 << 16) >>> 0, 38);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(central.length + file.length, 12);
  end.writeUInt32LE(local.length + file.length + data.length, 16);
  return Buffer.concat([local, file, data, central, file, end]);
}

/** The platform key of the program's updater on this machine. */
export const PLATFORM = `linux-${process.arch === "x64" ? "x86_64" : process.arch === "arm64" ? "aarch64" : process.arch}`;

/**
 * The files of one release: the manifest "/updates/latest.json" and the package it names.
 * @param {{keyId: Buffer, key: import("node:crypto").KeyObject}} key
 * @param {{version: string, notes?: string, pub_date?: string, name?: string, base64: string, prehashed?: boolean}} release
 *   base64: the new program's bytes; name: its file name in the package ("quilvane")
 * @param {string} baseUrl the update server's address
 */
export function signedRelease(key, release, baseUrl) {
  const pkg = zipOne(
    release.name ?? "quilvane",
    Buffer.from(release.base64, "base64"),
  );
  const path = `/updates/quilvane-${release.version}-${PLATFORM}.zip`;
  const signature = Buffer.from(
    minisign(key, pkg, { prehashed: release.prehashed }),
  ).toString("base64");
  return {
    "/updates/latest.json": {
      version: release.version,
      notes: release.notes ?? "",
      pub_date: release.pub_date ?? new Date().toISOString(),
      platforms: { [PLATFORM]: { url: `${baseUrl}${path}`, signature } },
    },
    [path]: { base64: pkg.toString("base64"), type: "application/zip" },
  };
}
