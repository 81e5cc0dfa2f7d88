#!/usr/bin/env node
// Makes the test key pair for signed updates in a build folder (never in the repository):
//   <out>/update-key.pub          a minisign public-key file (comment line + key line)
//   <out>/update-key.secret.json  the Ed25519 secret key and key id, for the test update server
//
//   node tools/make-update-key.mjs <out folder>
// Keeps an existing pair.
import { generateKeyPairSync, randomBytes } from "node:crypto";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const out = process.argv[2];
if (!out) {
  console.error("usage: make-update-key.mjs <out folder>");
  process.exit(2);
}
const pubPath = join(out, "update-key.pub");
if (!existsSync(pubPath)) {
  mkdirSync(out, { recursive: true });
  const { publicKey, privateKey } = generateKeyPairSync("ed25519");
  const pk = Buffer.from(publicKey.export({ format: "jwk" }).x, "base64url");
  const keyId = randomBytes(8);
  const idHex = Buffer.from(keyId).reverse().toString("hex").toUpperCase();
  const keyLine = Buffer.concat([Buffer.from("Ed"), keyId, pk]).toString("base64");
  writeFileSync(join(out, "update-key.secret.json"),
    JSON.stringify({ keyId: keyId.toString("hex"), pkcs8: privateKey.export({ format: "der", type: "pkcs8" }).toString("base64") }),
    { mode: 0o600 });
  writeFileSync(pubPath, `untrusted comment: minisign public key ${idHex}\n${keyLine}\n`);
}
